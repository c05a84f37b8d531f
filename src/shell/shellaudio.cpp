/*
 * Binds each ShellAudio hook to the engine or shared sound held by `services`, capturing them by
 * reference, so the result must not outlive those Services. Only the version hook calls the
 * engine's static version without capturing anything.
 */
#include "shellservices.h"

#include "session/services.h"
#include "sound/audioengine.h"
#include "sound/sharedsound.h"

namespace qb
{

ShellAudio shellAudioOf(Services &services)
{
    AudioEngine &engine = services.engine;
    SharedSound &sound = services.sound;
    ShellAudio audio;
    audio.openRecorder = [&engine] { return engine.recordInit(); };
    audio.version = [] { return AudioEngine::version(); };
    audio.openOutput = [&engine] { return engine.init(); };
    audio.playSound = [&sound](const QString &path) { sound.PlaySoundFile(path); };
    audio.freeRecorder = [&engine] { engine.recordFree(); };
    audio.freeAudio = [&engine] { engine.free(); };
    return audio;
}

} // namespace qb
