/*
 * Checks how bookWordCount and bookWord number the words of a WordBookDocument. Numbers are
 * 1-based record positions in which an XML comment takes a slot, so two words around a comment
 * count 3 and word 2 is empty. Attributes are written through EncodeStoredText, as stored books
 * hold them. Numbers out of range, down to INT_MIN, give an empty word, and an empty document
 * counts 0.
 */
#include "practice/bookwords.h"

#include "content/storedtext.h"
#include "content/wordbookdocument.h"

#include <gtest/gtest.h>
#include <limits>

using namespace Qt::StringLiterals;

TEST(BookWords, CountsAndReadsByWordNumber)
{
    const auto attr = [](const QString &text) { return qb::EncodeStoredText(text).toLatin1(); };
    // A comment takes a word number of its own, as it takes a record position.
    const QByteArray xml = "<?xml version=\"1.0\"?>\n<words>\n  <lesson101_1 English=\"" + attr(u"cat"_s)
        + "\" Chinese=\"" + attr(u"猫"_s) + "\"/>\n  <!-- unit 2 -->\n  <lesson102_1 English=\""
        + attr(u"dog"_s) + "\" Chinese=\"" + attr(u"狗"_s) + "\"/>\n</words>\n";
    qb::WordBookDocument doc;
    doc.loadBytes(xml, u"hanzi1.xml"_s);
    EXPECT_EQ(qb::bookWordCount(doc), 3);
    EXPECT_EQ(qb::bookWord(doc, 1).english, u"cat"_s);
    EXPECT_EQ(qb::bookWord(doc, 1).chinese, u"猫"_s);
    EXPECT_TRUE(qb::bookWord(doc, 2).english.isEmpty());
    EXPECT_EQ(qb::bookWord(doc, 3).english, u"dog"_s);
    for (int outside : { 0, -1, 4, std::numeric_limits<int>::min() })
        EXPECT_TRUE(qb::bookWord(doc, outside).english.isEmpty()) << outside;

    EXPECT_EQ(qb::bookWordCount(qb::WordBookDocument()), 0);
}
