/*
 * Maps capture devices to the recorder's input types: InputTypeFromName guesses a type from a
 * device name by lowercase substrings, and InputTypeText turns the type bits of an input's flags
 * back into the recorder's text.
 */
#include "audioinput.h"

using namespace Qt::StringLiterals;

namespace qb
{

quint32 InputTypeFromName(const QString &deviceName)
{
    // The checks run in order, so a name containing both "monitor" and "line in" counts as
    // TypeWave.
    const QString name = deviceName.toLower();
    // PulseAudio/PipeWire monitors carry what the machine is playing.
    if (name.contains(u"monitor"_s) || name.contains(u"loopback"_s))
        return AudioInput::TypeWave;
    if (name.contains(u"line in"_s) || name.contains(u"line-in"_s) || name.contains(u"linein"_s)
        || name.contains(u"line input"_s))
        return AudioInput::TypeLine;
    // Not "digital": laptops call their built-in microphone "Digital Microphone".
    if (name.contains(u"s/pdif"_s) || name.contains(u"spdif"_s) || name.contains(u"iec958"_s))
        return AudioInput::TypeDigital;
    return AudioInput::TypeMic;
}

QString InputTypeText(quint32 flags)
{
    // Only the top byte counts, so the On and Off bits don't matter: an off microphone,
    // 0x03010000, still matches TypeMic.
    switch (flags & AudioInput::TypeMask) {
    case AudioInput::TypeDigital:
        return u"digital"_s;
    case AudioInput::TypeLine:
        return u"线路输入"_s;
    case AudioInput::TypeMic:
        return u"麦克风;话筒"_s;
    case AudioInput::TypeSynth:
        return u"midi synth"_s;
    case AudioInput::TypeCd:
        return u"analog cd"_s;
    case AudioInput::TypePhone:
        return u"telephone"_s;
    case AudioInput::TypeSpeaker:
        return u"PC 扬声器"_s;
    case AudioInput::TypeWave:
        return u"wave/pcm"_s;
    case AudioInput::TypeAux:
        return u"aux"_s;
    case AudioInput::TypeAnalog:
        return u"analog"_s;
    default:
        return u"未知录音设备"_s;
    }
}

} // namespace qb
