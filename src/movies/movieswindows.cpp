#include "movieswindows.h"

#include "session/windows.h"
#include "tfrm_zhxl.h"

namespace qb
{

void addMoviesWindows(WindowFactories &factories)
{
    // The shell's registry moves the main window off screen and back.
    factories.add(WindowId::Training,
        [](Session &session, Services &services, const OpenArgs &, QWidget *) -> QWidget * {
            return new Tfrm_zhxl(session, services);
        });
}

} // namespace qb
