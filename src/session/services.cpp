/*
 * Decides from input 0 alone whether the recorder panel may appear: recording must be allowed, the
 * input must exist, and its type text must differ from the undefined type's.
 */
#include "services.h"

#include "sound/audioengine.h"
#include "sound/audioinput.h"

namespace qb
{

bool Services::recorderAvailable(bool recordAvailable) const
{
    if (!recordAvailable || engine.recordInputName(0).isNull())
        return false;
    const qint64 flags = engine.recordGetInput(0, nullptr);
    return flags >= 0 && InputTypeText(quint32(flags)) != InputTypeText(AudioInput::TypeUndefined);
}

} // namespace qb
