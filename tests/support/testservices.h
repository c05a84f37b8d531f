#pragma once

#include "content/wordbookstore.h"
#include "session/dialogs.h"
#include "session/services.h"
#include "sound/audioengine.h"
#include "sound/sharedsound.h"

namespace qb::test
{

/// The services a window gets, over the null audio device and whatever
/// dialogs are current when it is made (install scripted dialogs first).
struct TestServices {
    AudioEngine engine { AudioEngine::Backend::Null };
    SharedSound sound { engine };
    WordBookStore books;
    Services services { engine, sound, Dialogs::current(), books, nullptr, {} };
};

} // namespace qb::test
