#include "audiolibrarylog.h"

#include <cstdarg>
#include <cstdio>
#include <dlfcn.h>
#include <mutex>

Q_LOGGING_CATEGORY(qb::lcSound, "quillbrook.sound", QtInfoMsg)

namespace qb
{

namespace
{

// ALSA's snd_lib_error_handler_t.
using AlsaErrorHandler
    = void (*)(const char *file, int line, const char *function, int err, const char *fmt, ...);
using AlsaSetHandler = int (*)(AlsaErrorHandler);

void alsaError(const char *file, int line, const char *function, int, const char *fmt, ...)
{
    if (!lcSound().isDebugEnabled())
        return;
    char text[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    qCDebug(lcSound, "ALSA %s:%d (%s) %s", file, line, function, text);
}

} // namespace

void routeAudioLibraryErrors()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // SDL loads the same library later and so shares the handler; the
        // handle stays open for the program's lifetime on purpose.
        void *library = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
        if (!library)
            return;
        if (auto set = reinterpret_cast<AlsaSetHandler>(dlsym(library, "snd_lib_error_set_handler")))
            set(&alsaError);
    });
}

} // namespace qb
