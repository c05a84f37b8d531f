/*
 * Hosts the volume-test movie in a window of its own, placed where the main window is. The window
 * builds a MoviePlayer on the session's content folder and routes its sounds to the sound service.
 * On each show that is not spontaneous, it hands the movie the current volume and runs frame 1.
 * The movie's commands clear or extend the wrong-word tally, play a word's sound or open the
 * wrong-words window.
 */
#include "tfrm_zhxl.h"

#include "movies/player/movieplayer.h"
#include "session/services.h"
#include "session/session.h"
#include "session/windows.h"
#include "sound/sharedsound.h"

#include <QShowEvent>

using namespace Qt::StringLiterals;

namespace qb
{

Tfrm_zhxl::Tfrm_zhxl(Session &session, Services &services, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_g(session)
    , m_services(services)
{
    setObjectName(u"Tfrm_zhxl"_s);
    setWindowTitle(u"综合训练"_s);

    flashbg = new MoviePlayer(this);
    flashbg->setObjectName(u"flashbg"_s);
    // Set before loadMovie, since the movie's own path is checked against this folder.
    flashbg->setContentRoot(m_g.root.programFolder() + u"Data"_s);
    flashbg->setSoundHandler([this](const QString &path) { m_services.sound.PlaySoundFile(path); });
    connect(flashbg, &MoviePlayer::commandReceived, this, &Tfrm_zhxl::flashbgFSCommand);
    // A missing movie leaves the window empty.
    flashbg->loadMovie(m_g.root.systemFile(u"dhrz.txt"_s));

    // A window of its own on the taskbar, where the main window was.
    placeLikeMainWindow();
}

void Tfrm_zhxl::placeLikeMainWindow()
{
    const QWidget *main = m_services.mainWindow;
    if (!main)
        return;
    if (main->isMaximized()) {
        setWindowState(Qt::WindowMaximized);
        return;
    }
    move(main->pos());
    resize(main->size());
}

void Tfrm_zhxl::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Coming back from the taskbar is not a new test.
    if (!event->spontaneous())
        FormShow();
}

void Tfrm_zhxl::FormShow()
{
    m_volumeNo = m_g.TrainBookNo;
    m_volumeName = m_g.TrainBookName;
    const QString edition = u"file:///"_s + m_g.UrlRoot + u"Data/"_s + m_g.CurEdition;
    // Must follow loadMovie, whose unload clears variables; redone on every non-spontaneous show,
    // so each show picks up the session's current volume.
    flashbg->setVariable(u"bmyshow"_s, u"true"_s);
    flashbg->setVariable(u"strpath"_s, edition + u"/sound/"_s);
    flashbg->setVariable(u"strxmlpath"_s, edition + u"/XML/"_s);
    // Volume 3, for example, gives "Wbook3.xml".
    flashbg->setVariable(u"strfile"_s, u"Wbook"_s + QString::number(m_volumeNo) + u".xml"_s);
    flashbg->setVariable(u"txtnianji"_s, m_volumeName);
    // Frame 1's actions run first, then the play head moves there.
    flashbg->callFrame(u"_root"_s, 1);
    flashbg->gotoFrame(1);
}

void Tfrm_zhxl::flashbgFSCommand(const QString &command, const QString &argument)
{
    if (command == u"ZeroListCuoCi"_s) {
        // Runs synchronously inside the movie's fscommand call; a missed word is counted once per
        // command.
        m_tally.clear();
    } else if (command == u"strListCuoCi"_s) {
        m_tally.countWrong(argument);
    } else if (command == u"readsound"_s) {
        // A word that cannot be a file name gives an empty path: silence.
        m_services.sound.PlaySoundFile(m_g.root.textSound(m_g.CurEdition, argument));
    } else if (command == u"btncuoci"_s) {
        // Without a windows service the button does nothing.
        if (m_services.windows)
            m_services.windows->open(WindowId::WrongWords);
    }
}

void Tfrm_zhxl::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The player always covers the whole window.
    flashbg->setGeometry(rect());
}

} // namespace qb
