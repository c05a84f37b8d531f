#include "programfont.h"

#include <fontconfig/fontconfig.h>

using namespace Qt::StringLiterals;

namespace qb
{

namespace
{

// The bold files of the Noto Sans CJK family, whatever the distribution
// calls them (one collection or one file per language).
constexpr const char *RejectBoldCjk = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <selectfont>
    <rejectfont>
      <glob>*/NotoSansCJK*-Bold.*</glob>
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
