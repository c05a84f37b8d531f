/*
 * Forwards each call a movie makes on `player` to the owning MoviePlayer, and mirrors IdleWatch's
 * shared idle state as a notifying property.
 */
#include "moviebridge.h"

#include "idlewatch.h"
#include "movieplayer.h"

namespace qb
{

MovieBridge::MovieBridge(MoviePlayer *player)
    : QObject(player)
    , m_player(player)
{
    // Relaying the singleton's signal lets bindings on player.idle re-evaluate.
    connect(&IdleWatch::instance(), &IdleWatch::idleChanged, this, &MovieBridge::idleChanged);
}

bool MovieBridge::idle() const { return IdleWatch::instance().isIdle(); }

void MovieBridge::fscommand(const QString &command, const QString &argument)
{
    Q_EMIT m_player->commandReceived(command, argument);
}

QString MovieBridge::variable(const QString &name) const { return m_player->variable(name); }

void MovieBridge::playSound(const QString &url) { m_player->playSoundUrl(url); }

QString MovieBridge::readText(const QString &url) const { return m_player->readTextUrl(url); }

} // namespace qb
