#include "programfont.h"

#include <fontconfig/fontconfig.h>

using namespace Qt::StringLiterals;

namespace qb
{

namespace
{

// The Noto Sans CJK files heavier than Regular, whatever the distribution
// calls them (one collection or one file per language): with any of them
// left, Qt would take it for bold text instead of emboldening.
constexpr const char *RejectBoldCjk = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <selectfont>
    <rejectfont>
      <glob>*/NotoSansCJK*-Medium.*</glob>
      <glob>*/NotoSansCJK*-Bold.*</glob>
      <glob>*/NotoSansCJK*-Black.*</glob>
    </rejectfont>
  </selectfont>
</fontconfig>
)";

} // namespace

void useOneCjkFontFile()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // The rule has to be in the configuration before its font list is built;
    // Qt then finds this configuration current and does not build its own.
    FcConfig *config = FcInitLoadConfig();
    if (!config)
        return;
    if (FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8 *>(RejectBoldCjk), FcFalse)
        && FcConfigBuildFonts(config))
        FcConfigSetCurrent(config);
    FcConfigDestroy(config);
}

QFont programFont()
{
    QFont font(u"Noto Sans CJK SC"_s);
    font.setPixelSize(14);
    return font;
}

} // namespace qb
