/*
 * Feeds arbitrary bytes to the settings file parser and to the edition settings derivation, and
 * traps when a successful derivation breaks its own rules.
 */
#include "content/ini.h"
#include "content/settings.h"

#include <cstddef>
#include <cstdint>

using namespace Qt::StringLiterals;

// Any settings file: the reader and the derivation must neither crash nor
// break their own rules.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const qb::IniFile ini = qb::IniFile::parse(bytes);
    ini.readInteger(u"BasicSet", u"ibook_Width", 1600);

    const qb::SettingsLoad load = qb::deriveEditionSettings(ini);
    if (load.error == qb::SettingsError::None) {
        const qb::EditionSettings &s = load.settings;
        // A successful load must name an edition and start at book 1 or 5, and GradeStart is "1"
        // exactly when FirstBookNo is 1.
        if (s.CurEdition.isEmpty() || (s.FirstBookNo != 1 && s.FirstBookNo != 5))
            __builtin_trap();
        if ((s.GradeStart == u"1") != (s.FirstBookNo == 1))
            __builtin_trap();
        for (int volume = 1; volume <= 12; ++volume)
            s.pageLabels(volume);
    }
    return 0;
}
