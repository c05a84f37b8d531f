#include "readingwindows.h"

#include "session/services.h"
#include "session/session.h"
#include "session/windows.h"
#include "tfrm_lessonclick.h"

namespace qb
{

void addReadingWindows(WindowFactories &factories)
{
    factories.add(WindowId::PointReading,
        [](Session &session, Services &services, const OpenArgs &, QWidget *) -> QWidget * {
            // The shell's registry moves the main window off screen and back.
            ReadingContext context;
            context.root = session.root;
            context.settings = static_cast<const EditionSettings &>(session);
            context.CurBookNo = session.CurBookNo;
            context.SharedStream = &session.SharedStream;
            context.RecordAvailable = services.recorderAvailable(session.RecordAvailable);
            return new Tfrm_LessonClick(std::move(context), services.engine);
        });
}

} // namespace qb
