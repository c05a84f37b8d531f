/*
 * Plays a sound on a handle the caller owns, freeing that handle's previous stream first. Each
 * handle therefore holds at most one stream.
 */
#include "sharedsound.h"

namespace qb
{

void PlaySoundFile(AudioEngine &engine, AudioHandle &handle, const QString &path)
{
    engine.streamFree(handle);
    handle = engine.streamCreateFile(path);
    if (handle != 0)
        engine.play(handle, false);
}

void PlayKeyClick(AudioEngine &engine, AudioHandle &keyClickHandle, const QString &clickPath)
{
    PlaySoundFile(engine, keyClickHandle, clickPath);
}

void SharedSound::release()
{
    m_engine.streamFree(SoundHandle);
    // Set to zero so that a later free or play does not reach the stream just freed.
    SoundHandle = 0;
}

} // namespace qb
