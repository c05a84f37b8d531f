// A stand-in for the program's `player` object when a movie is loaded outside it.
#pragma once

#include <QObject>
#include <QString>

namespace qb::authoring
{

/// Lets a movie's bindings and start-up code run as they would in the
/// program, while answering nothing: a movie read by the build or checked
/// by the tool plays no sound and reaches no host.
class SilentPlayer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool idle READ idle CONSTANT)
public:
    bool idle() const { return false; }
    Q_INVOKABLE void fscommand(const QString &, const QString & = QString()) { }
    Q_INVOKABLE QString variable(const QString &) const { return {}; }
    Q_INVOKABLE void playSound(const QString &) { }
    Q_INVOKABLE QString readText(const QString &) const { return {}; }
};

} // namespace qb::authoring
