#include "practicewindows.h"

#include "session/windows.h"
#include "tfrmcuoci.h"

namespace qb
{

void addPracticeWindows(WindowFactories &factories)
{
    factories.add(WindowId::WrongWords,
        [](Session &session, Services &services, const OpenArgs &, QWidget *) -> QWidget * {
            return new Tfrmcuoci(session, services);
        });
}

} // namespace qb
