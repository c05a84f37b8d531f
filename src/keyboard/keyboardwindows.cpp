/*
 * Registers the window factory that builds the keyboard game window from the session and services.
 */
#include "keyboardwindows.h"

#include "session/windows.h"
#include "tfrmabckeyboard.h"

namespace qb
{

void addKeyboardWindows(WindowFactories &factories)
{
    factories.add(WindowId::KeyboardGame,
        [](Session &session, Services &services, const OpenArgs &, QWidget *) -> QWidget * {
            return new TfrmABCKeyboard(session, services);
        });
}

} // namespace qb
