/*
 * Registers one factory per practice window id. Each factory builds its window from the session
 * and services; only sentence practice and word-order pass on the parent they are given. The
 * memorising window depends on the range window already being open with a book and a non-empty
 * group. It is started on the main window's screen before it is handed back.
 */
#include "practicewindows.h"

#include "session/services.h"
#include "session/session.h"
#include "session/windows.h"
#include "tfrm_bdc_fw.h"
#include "tfrm_lccj.h"
#include "tfrm_qsbdc.h"
#include "tfrm_sentence_prac.h"
#include "tfrm_shengci_practice.h"
#include "tfrmcuoci.h"

#include <QGuiApplication>
#include <QScreen>

namespace qb
{

void addPracticeWindows(WindowFactories &factories)
{
    factories.add(WindowId::WrongWords,
        [](Session &session, Services &services, const OpenArgs &, QWidget *) -> QWidget * {
            return new Tfrmcuoci(session, services);
        });
    factories.add(WindowId::NewWordPractice,
        [](Session &session, Services &services, const OpenArgs &args, QWidget *) -> QWidget * {
            return new Tfrm_shengci_Practice(session, services, args);
        });
    factories.add(WindowId::SentencePractice,
        [](Session &session, Services &services, const OpenArgs &, QWidget *parent) -> QWidget * {
            return new Tfrm_sentence_Prac(session, services, parent);
        });
    factories.add(WindowId::WordOrder,
        [](Session &session, Services &services, const OpenArgs &, QWidget *parent) -> QWidget * {
            // The main window has built the sentence pool into the session.
            return new Tfrm_lccj(session, services, parent);
        });
    factories.add(WindowId::MemorisingRange,
        [](Session &session, Services &services, const OpenArgs &, QWidget *) -> QWidget * {
            return new Tfrm_BDC_FW(session, services);
        });
    factories.add(WindowId::Memorising,
        [](Session &session, Services &services, const OpenArgs &, QWidget *) -> QWidget * {
            // Made for the group the range window has chosen, over its word book.
            const auto *range = services.windows
                ? qobject_cast<Tfrm_BDC_FW *>(services.windows->window(WindowId::MemorisingRange))
                : nullptr;
            // No window is made without an open range window, a loaded book and a group holding at
            // least one word.
            if (!range || !range->book() || range->range().count < 1)
                return nullptr;
            auto *window
                = new Tfrm_qsbdc(session, services, range->book(), range->bookPath(), range->range());
            // The screen is the main window's, or else the primary screen; with neither, a 1024 by
            // 768 rectangle is passed instead.
            const QScreen *screen = services.mainWindow ? services.mainWindow->screen() : nullptr;
            if (!screen)
                screen = QGuiApplication::primaryScreen();
            window->start(screen ? screen->geometry() : QRect(0, 0, 1024, 768));
            return window;
        });
}

} // namespace qb
