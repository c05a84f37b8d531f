#pragma once

#include "movieurlpolicy.h"

#include <QObject>
#include <QPointer>
#include <QQmlAbstractUrlInterceptor>
#include <QQmlNetworkAccessManagerFactory>

class QQmlEngine;

namespace qb
{

/// Confines a QML engine that plays content movies: every URL the engine
/// resolves (documents, scripts, imports, pictures, Loader sources) goes
/// through a MovieUrlPolicy, every network request fails (local files
/// included, so an XMLHttpRequest reads nothing), and no compiled QML is
/// cached on disk.
///
/// It makes itself a child of the engine, so it outlives everything the
/// engine loads.
class MovieSandbox : public QObject, private QQmlAbstractUrlInterceptor
{
    Q_OBJECT
public:
    /// `contentFolder` as for MovieUrlPolicy. Call before the engine loads anything.
    MovieSandbox(QQmlEngine *engine, const QString &contentFolder);
    ~MovieSandbox() override;

    MovieUrlPolicy &policy() { return m_policy; }
    const MovieUrlPolicy &policy() const { return m_policy; }

private:
    QUrl intercept(const QUrl &url, QQmlAbstractUrlInterceptor::DataType type) override;

    class Network : public QQmlNetworkAccessManagerFactory
    {
    public:
        QNetworkAccessManager *create(QObject *parent) override;
    };

    QPointer<QQmlEngine> m_engine; // gone when the engine deletes its children
    MovieUrlPolicy m_policy;
    Network m_network;
};

} // namespace qb
