/*
 * Registers the window factory that builds the dictation result list from the session and services
 * it is given.
 */
#include "dictationwindows.h"

#include "session/windows.h"
#include "tfrm_wnnx_list.h"

namespace qb
{

void addDictationWindows(WindowFactories &factories)
{
    factories.add(WindowId::DictationResults,
        [](Session &session, Services &services, const OpenArgs &, QWidget *) -> QWidget * {
            return new Tfrm_wnnx_list(session, services);
        });
}

} // namespace qb
