#include "audiostartup.h"
#include "common/dialogs.h"

using namespace Qt::StringLiterals;

namespace qb
{

bool StartAudioEngine(AudioEngine &engine, QWidget *owner, quint32 version)
{
    const bool recordAvailable = engine.recordInit();
    if (!EngineVersionFits(version))
        Dialogs::current().error(owner, QString(), u"播放声音的库文件版本不合适!"_s);
    engine.init(); // without an output device the program still runs, silently
    return recordAvailable;
}

} // namespace qb
