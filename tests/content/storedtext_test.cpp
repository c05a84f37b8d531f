#include "content/storedtext.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using qb::DecodeStoredText;
using qb::SoundName;

TEST(SoundName, FollowsTheNamingRule)
{
    struct Case {
        QString text;
        QString name;
    };
    const Case cases[] = {
        { u""_s, u""_s }, { u"abc"_s, u"YWJj"_s },
        // "?>?" encodes to Pz4/ : the slash becomes (z)
        { u"?>?"_s, u"Pz4(z)"_s }, { u"ě"_s, u"KGUp"_s }, // "(e)"
    };
    for (const auto &c : cases)
        EXPECT_EQ(SoundName(c.text), c.name) << c.text.toStdString();

    EXPECT_EQ(SoundName(u"昨天"_s), SoundName(u"昨 天"_s));

    // 58 bytes give 80 Base64 characters: a break after the 76th.
    const QString longText(58, u'a');
    const QString name = SoundName(longText);
    EXPECT_EQ(name.indexOf(u"(#13)"_s), 76);
    EXPECT_EQ(name.size(), 80 + 5);
}

TEST(DecodeStoredText, SkipsForeignCharactersAndKeepsUndecodableValues)
{
    EXPECT_EQ(DecodeStoredText(u""_s), u""_s);
    EXPECT_EQ(DecodeStoredText(u"5p2l"_s), u"来"_s);
    EXPECT_EQ(DecodeStoredText(u"5p\r\n2l=="_s), u"来"_s);
    EXPECT_EQ(DecodeStoredText(u"YW*Jj"_s), u"abc"_s);
    // Bytes that are not UTF-8: the stored value is used as it is.
    EXPECT_EQ(DecodeStoredText(u"/w=="_s), u"/w=="_s);
    // Not Base64 at all still yields some text rather than an error.
    EXPECT_FALSE(DecodeStoredText(u"hello world"_s).isEmpty());
}
