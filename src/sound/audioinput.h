#pragma once

#include <QString>
#include <QtGlobal>

namespace qb
{

/// Flags and types of a recording input, as the recorder reads and sets them.
namespace AudioInput
{
inline constexpr quint32 Off = 0x10000;
inline constexpr quint32 On = 0x20000;
inline constexpr quint32 TypeMask = 0xff000000;
inline constexpr quint32 TypeUndefined = 0;
inline constexpr quint32 TypeDigital = 0x01000000;
inline constexpr quint32 TypeLine = 0x02000000;
inline constexpr quint32 TypeMic = 0x03000000;
inline constexpr quint32 TypeSynth = 0x04000000;
inline constexpr quint32 TypeCd = 0x05000000;
inline constexpr quint32 TypePhone = 0x06000000;
inline constexpr quint32 TypeSpeaker = 0x07000000;
inline constexpr quint32 TypeWave = 0x08000000;
inline constexpr quint32 TypeAux = 0x09000000;
inline constexpr quint32 TypeAnalog = 0x0A000000;
} // namespace AudioInput

/// The input type a capture device's name tells. Linux names a device, not
/// the jack behind it, so an ordinary capture device counts as a microphone.
quint32 InputTypeFromName(const QString &deviceName);

/// The recorder's text for the type in `flags` (any other type: "未知录音设备").
QString InputTypeText(quint32 flags);

} // namespace qb
