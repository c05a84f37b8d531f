#pragma once

#include "sound/audioengine.h"

class QWidget;

namespace qb
{

/// What the main window does with the engine when it is created: open the
/// recording side, check the engine's version (a wrong one is reported and
/// start goes on), open the output. Returns `RecordAvailable`.
bool StartAudioEngine(AudioEngine &engine, QWidget *owner, quint32 version = AudioEngine::version());

/// True when `version` is the 2.4 the program was written for.
inline bool EngineVersionFits(quint32 version) { return (version >> 16) == 0x0204; }

} // namespace qb
