#pragma once

#include <QLoggingCategory>

namespace qb
{

/// The sound system's messages; debug lines are off unless
/// QT_LOGGING_RULES="quillbrook.sound.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcSound)

/// Sends the ALSA library's own error lines (a dozen "cannot find card" lines
/// on a machine without a sound card) to lcSound's debug output instead of
/// the terminal. Call before the audio subsystem starts; does nothing when
/// the library is not installed.
void routeAudioLibraryErrors();

} // namespace qb
