#include "shell/programfont.h"

#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace
{

/// How many pixels a text leaves darker than mid grey.
int inkOf(const QString &text, const QFont &font)
{
    QImage image(400, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(image.rect(), Qt::AlignCenter, text);
    painter.end();
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += qGray(image.pixel(x, y)) < 128;
    return ink;
}

bool fontconfigHasFace(const char *family, int weight)
{
    FcPattern *pattern = FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, family, FC_WEIGHT, FcTypeInteger,
        weight, static_cast<char *>(nullptr));
    FcObjectSet *objects = FcObjectSetBuild(FC_FILE, static_cast<char *>(nullptr));
    FcFontSet *fonts = FcFontList(nullptr, pattern, objects);
    const bool found = fonts && fonts->nfont > 0;
    if (fonts)
        FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return found;
}

// Run before anything in this program has asked Qt for a font, as the
// program does before its QApplication: the bold CJK file is gone from the
// font list, the regular one stays, and bold Chinese is still drawn bolder.
TEST(ProgramFont, BoldChineseComesFromTheRegularFace)
{
    if (!fontconfigHasFace("Noto Sans CJK SC", FC_WEIGHT_REGULAR))
        GTEST_SKIP() << "Noto Sans CJK is not installed";
    qb::useOneCjkFontFile();
    EXPECT_TRUE(fontconfigHasFace("Noto Sans CJK SC", FC_WEIGHT_REGULAR));
    EXPECT_FALSE(fontconfigHasFace("Noto Sans CJK SC", FC_WEIGHT_BOLD));
    EXPECT_FALSE(fontconfigHasFace("Noto Sans CJK JP", FC_WEIGHT_BOLD));
    EXPECT_FALSE(QFontDatabase::styles(u"Noto Sans CJK SC"_s).contains(u"Bold"_s));

    QFont regular = qb::programFont();
    regular.setPixelSize(28);
    QFont bold = regular;
    bold.setBold(true);
    const QString text = u"生词练习 Apple"_s;
    EXPECT_EQ(QFontInfo(bold).family(), u"Noto Sans CJK SC"_s);
    EXPECT_GT(inkOf(text, bold), inkOf(text, regular) * 11 / 10);
}

} // namespace
