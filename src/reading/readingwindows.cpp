/*
 * Registers the factories that build the point-reading, lesson text and letters windows from the
 * session and services. Point-reading copies what it needs from the session into a ReadingContext
 * and is built without a parent. The lesson text window takes the given parent. The letters window
 * opens the movie named in the open arguments as soon as it is built.
 */
#include "readingwindows.h"

#include "session/services.h"
#include "session/session.h"
#include "session/windows.h"
#include "tfrm_lesson_study.h"
#include "tfrm_lessonclick.h"
#include "tfrmyinbiao.h"

namespace qb
{

void addReadingWindows(WindowFactories &factories)
{
    factories.add(WindowId::PointReading,
        [](Session &session, Services &services, const OpenArgs &, QWidget *) -> QWidget * {
            // The shell's registry moves the main window off screen and back.
            ReadingContext context;
            context.root = session.root;
            // The cast copies only the session's EditionSettings base into the context.
            context.settings = static_cast<const EditionSettings &>(session);
            context.CurBookNo = session.CurBookNo;
            // The window gets a pointer to the session's own SharedStream, not a copy.
            context.SharedStream = &session.SharedStream;
            context.RecordAvailable = services.recorderAvailable(session.RecordAvailable);
            return new Tfrm_LessonClick(std::move(context), services.engine, services.dialogs);
        });
    // Made once at start inside the content panel; each showing rebuilds it.
    factories.add(WindowId::LessonText,
        [](Session &session, Services &services, const OpenArgs &, QWidget *parent) -> QWidget * {
            return new Tfrm_lesson_study(session, services, parent);
        });
    factories.add(WindowId::Letters,
        [](Session &session, Services &services, const OpenArgs &args, QWidget *) -> QWidget * {
            // The window opens args.moviePath with args.caption before it is returned, so it is
            // shown with its movie already open.
            auto *window = new Tfrmyinbiao(session, services);
            window->openMovie(args.moviePath, args.caption);
            return window;
        });
}

} // namespace qb
