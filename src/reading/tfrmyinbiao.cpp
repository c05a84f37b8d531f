/*
 * Builds a stay-on-top window that the MoviePlayer fills. The player finds its content under the
 * program folder's Data directory and hands each sound it plays to the shared sound service.
 * openMovie loads the movie, starts it and sets the title, and resizeEvent keeps the player
 * covering the whole client area.
 */
#include "tfrmyinbiao.h"

#include "movies/player/movieplayer.h"
#include "session/services.h"
#include "session/session.h"
#include "sound/sharedsound.h"

using namespace Qt::StringLiterals;

namespace qb
{

Tfrmyinbiao::Tfrmyinbiao(Session &session, Services &services, QWidget *parent)
    : QWidget(parent,
        Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
            | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(u"Tfrmyinbiao"_s);
    setWindowTitle(u"英语音标学习"_s);
    flashbg = new MoviePlayer(this);
    flashbg->setObjectName(u"flashbg"_s);
    flashbg->setContentRoot(session.root.programFolder() + u"Data"_s);
    SharedSound &sound = services.sound;
    // The lambda holds a reference to the shared sound, so that service must outlive the player.
    flashbg->setSoundHandler([&sound](const QString &path) { sound.PlaySoundFile(path); });

    // mainWindow is a QPointer, so if the main window is absent or destroyed the window keeps its
    // default placement.
    if (const QWidget *main = services.mainWindow) {
        if (main->isMaximized())
            setWindowState(windowState() | Qt::WindowMaximized);
        else
            setGeometry(main->geometry());
    }
}

void Tfrmyinbiao::openMovie(const QString &moviePath, const QString &caption)
{
    flashbg->loadMovie(moviePath);
    flashbg->play();
    setWindowTitle(caption);
}

void Tfrmyinbiao::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    flashbg->setGeometry(rect());
}

} // namespace qb
