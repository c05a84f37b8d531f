#pragma once

#include <QObject>
#include <QString>

namespace qb
{

class MoviePlayer;

/// The `player` object a movie sees: everything it may ask of its host.
class MovieBridge : public QObject
{
    Q_OBJECT
    /// True after a while without input: movies pause their ambient
    /// animations on it (`paused: player.idle && running`).
    Q_PROPERTY(bool idle READ idle NOTIFY idleChanged)
public:
    explicit MovieBridge(MoviePlayer *player);

    Q_INVOKABLE void fscommand(const QString &command, const QString &argument = QString());
    Q_INVOKABLE QString variable(const QString &name) const;
    Q_INVOKABLE void playSound(const QString &url);
    Q_INVOKABLE QString readText(const QString &url) const;

    bool idle() const;

Q_SIGNALS:
    void idleChanged();

private:
    MoviePlayer *m_player;
};

} // namespace qb
