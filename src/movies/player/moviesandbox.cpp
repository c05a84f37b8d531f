#include "moviesandbox.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlEngine>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace qb
{

namespace
{

/// The answer to every request: finished at once with an error and no data.
class RefusedReply : public QNetworkReply
{
public:
    RefusedReply(QNetworkAccessManager::Operation operation, const QNetworkRequest &request, QObject *parent)
        : QNetworkReply(parent)
    {
        setRequest(request);
        setUrl(request.url());
        setOperation(operation);
        setError(ContentAccessDenied, u"movies have no network access"_s);
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        setFinished(true);
        // Callers connect after the request returns.
        QMetaObject::invokeMethod(
            this,
            [this] {
                Q_EMIT errorOccurred(ContentAccessDenied);
                Q_EMIT finished();
            },
            Qt::QueuedConnection);
    }

    void abort() override { }
    qint64 bytesAvailable() const override { return 0; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
};

class RefusingManager : public QNetworkAccessManager
{
public:
    using QNetworkAccessManager::QNetworkAccessManager;

protected:
    QNetworkReply *createRequest(Operation operation, const QNetworkRequest &request, QIODevice *) override
    {
        return new RefusedReply(operation, request, this);
    }
};

} // namespace

QNetworkAccessManager *MovieSandbox::Network::create(QObject *parent) { return new RefusingManager(parent); }

MovieSandbox::MovieSandbox(QQmlEngine *engine, const QString &contentFolder)
    : QObject(engine)
    , m_engine(engine)
    , m_policy(contentFolder)
{
    // Compiled movies would otherwise be kept in the user's cache folder. Qt
    // reads this once per process, at its first compile; the only QML this
    // program runs is content.
    qputenv("QML_DISABLE_DISK_CACHE", "1");
    engine->addUrlInterceptor(this);
    engine->setNetworkAccessManagerFactory(&m_network);
}

MovieSandbox::~MovieSandbox()
{
    if (m_engine)
        m_engine->removeUrlInterceptor(this);
}

QUrl MovieSandbox::intercept(const QUrl &url, QQmlAbstractUrlInterceptor::DataType type)
{
    const auto target
        = type == UrlString ? MovieUrlPolicy::Target::FileOrFolder : MovieUrlPolicy::Target::File;
    const QUrl admitted = m_policy.admit(url, target);
    // Qt probes the program folder for modules itself; only a movie's own
    // requests are worth telling its author about.
    if (admitted.isEmpty() && !url.isEmpty() && type != QmldirFile)
        std::fprintf(stderr, "movie: refused %s\n", qPrintable(url.toDisplayString()));
    return admitted;
}

} // namespace qb
