/*
 * Checks reading and updating of word books: XML files whose word elements have names containing a
 * unit key and attributes such as English, Fav, TestTotal and TestRight. ReadUnitWords,
 * ReadAttributeList and ReadExamples take a path, while unitWordsOf and unitWordCount work on a
 * loaded WordBookDocument. A word is addressed by its position among the document element's child
 * nodes; that count includes comments and processing instructions but not white space.
 * UpdateWordRecord loads into a caller's document, changes one word by position and saves.
 * WordBookDocument must write an unchanged document back byte for byte and refuse bad input with a
 * ContentError naming the file.
 */
#include "content/fileread.h"
#include "content/unitselection.h"
#include "content/wordbook.h"
#include "testsupport.h"

#include <QDir>
#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using qb::test::readAll;
using qb::test::writeAll;

namespace
{

QString fixtureBook() { return qb::test::fixturePath(u"fixtures/wordbooks/hanzi1.xml"_s); }

/// A private copy of a word book in a temporary folder.
class BookCopy
{
public:
    // The fixture is copied by default so that writing tests never touch it. dir is declared
    // before path, so it already exists when path is built from it.
    explicit BookCopy(const QByteArray &bytes = readAll(fixtureBook()))
        : path(dir.filePath(u"hanzi1.xml"_s))
    {
        writeAll(path, bytes);
    }
    QByteArray bytes() const { return readAll(path); }

    QTemporaryDir dir;
    QString path;
};

// Short form for list literals in the expectations.
QStringList L(std::initializer_list<QString> items) { return QStringList(items); }

} // namespace

TEST(WordBook, ReadsTheListsOfAUnit)
{
    // Each list has one entry per word of the unit, in the same order; this unit has a single word
    // at position 0.
    const qb::UnitWords w = qb::ReadUnitWords(fixtureBook(), qb::unitKey(1, 1));
    EXPECT_EQ(w.UnitEnglish, L({ u"apple"_s }));
    EXPECT_EQ(w.UnitChinese, L({ u"苹果"_s }));
    EXPECT_EQ(w.UnitInfo, L({ u"n."_s }));
    EXPECT_EQ(w.UnitFav, L({ u"1"_s }));
    EXPECT_EQ(w.UnitTestRight, L({ u"2"_s }));
    EXPECT_EQ(w.UnitTestTotal, L({ u"3"_s }));
    // Character references and predefined entities are read; any other
    // entity stays as written.
    EXPECT_EQ(w.UnitYinbiao, L({ u"[ˈæpl] & &unknown;"_s }));
    EXPECT_EQ(w.UnitNodeIndex, L({ u"0"_s }));
}

TEST(WordBook, PositionsCountCommentsAndInstructionsButNotWhiteSpace)
{
    // lesson1021 contains the key lesson102, so it is listed with that unit
    // as well as with its own.
    const qb::UnitWords w = qb::ReadUnitWords(fixtureBook(), u"lesson102"_s);
    // Positions 2, 4 and 5, not 1 to 3: position 1 is a comment and 3 a processing instruction, as
    // the update failures further down rely on.
    EXPECT_EQ(w.UnitNodeIndex, L({ u"2"_s, u"4"_s, u"5"_s }));
    EXPECT_EQ(w.UnitEnglish, L({ u"book"_s, u"Apple"_s, u"book"_s }));
    // Missing attributes give empty entries; the lists stay aligned.
    EXPECT_EQ(w.UnitChinese, L({ u"书"_s, u""_s, u""_s }));
    EXPECT_EQ(w.UnitTestTotal, L({ u"x"_s, u""_s, u""_s }));
    EXPECT_EQ(w.UnitTestRight, L({ u""_s, u"7"_s, u""_s }));
    EXPECT_EQ(w.UnitFav, L({ u""_s, u""_s, u"0"_s }));
    for (const QStringList *list : { &w.UnitChinese, &w.UnitInfo, &w.UnitFav, &w.UnitTestRight,
             &w.UnitTestTotal, &w.UnitYinbiao, &w.UnitNodeIndex })
        EXPECT_EQ(list->size(), w.UnitEnglish.size());

    // Only the element at position 5 matches this key.
    EXPECT_EQ(qb::ReadUnitWords(fixtureBook(), qb::unitKey(10, 21)).UnitNodeIndex, L({ u"5"_s }));
    // An empty key yields no words at all.
    EXPECT_EQ(qb::ReadUnitWords(fixtureBook(), u""_s).size(), 0);
    EXPECT_EQ(qb::ReadAttributeList(fixtureBook(), u"lesson102"_s, u"English"_s),
        L({ u"book"_s, u"Apple"_s, u"book"_s }));
}

TEST(WordBook, ReadAndUpdateAddressTheSameWord)
{
    BookCopy book;
    // The positions the reader returns are passed to UpdateWordRecord, each with a fresh document,
    // so every update must land on the word that was read.
    const qb::UnitWords before = qb::ReadUnitWords(book.path, u"lesson102"_s);
    for (qsizetype i = 0; i < before.size(); ++i) {
        qb::WordBookDocument doc;
        ASSERT_TRUE(qb::UpdateWordRecord(
            doc, book.path, before.UnitNodeIndex[i].toInt(), u"1"_s, u"TestRight"_s, {}, {}));
    }
    const qb::UnitWords after = qb::ReadUnitWords(book.path, u"lesson102"_s);
    EXPECT_EQ(after.UnitEnglish, before.UnitEnglish);
    // Counters are incremented rather than set: 7 becomes 8 and each missing one becomes 1.
    EXPECT_EQ(after.UnitTestRight, L({ u"1"_s, u"8"_s, u"1"_s }));
    // The first unit's word is untouched.
    EXPECT_EQ(qb::ReadUnitWords(book.path, u"lesson101"_s).UnitTestRight, L({ u"2"_s }));
}

TEST(WordBook, FindsTheFirstWordIgnoringLetterCase)
{
    const qb::UnitWords w = qb::ReadUnitWords(fixtureBook(), u"lesson10"_s);
    // Letter case is ignored, and APPLE finds apple at position 0 before the later Apple; a word
    // absent from the unit gives nullopt.
    EXPECT_EQ(qb::findWordPosition(w, u"APPLE"_s), 0);
    EXPECT_EQ(qb::findWordPosition(w, u"Book"_s), 2);
    EXPECT_EQ(qb::findWordPosition(w, u"pear"_s), std::nullopt);
}

TEST(WordBook, AUnitYieldsAtMost2000WordsToEveryReader)
{
    // Words of lesson101 at positions 0 to N-1, and one of lesson102 after them.
    const int words = qb::MaxUnitWords + 5;
    // MaxUnitWords + 5 words of lesson101 fill positions 0 to words - 1, so the lesson102 word
    // sits at position words.
    QByteArray xml = "<hanzi>";
    for (int i = 0; i < words; ++i)
        xml += "<lesson101_" + QByteArray::number(i) + " English=\"YQ==\"/>";
    xml += "<lesson102_1 English=\"Yg==\"/></hanzi>";
    const BookCopy book(xml);
    qb::WordBookDocument doc;
    doc.load(book.path);

    // Every reader stops at MaxUnitWords entries, the last one at position MaxUnitWords - 1.
    const qb::UnitWords w = qb::unitWordsOf(doc, u"lesson101"_s);
    EXPECT_EQ(w.size(), qb::MaxUnitWords);
    EXPECT_EQ(w.UnitNodeIndex.size(), qb::MaxUnitWords);
    EXPECT_EQ(w.UnitNodeIndex.constLast(), QString::number(qb::MaxUnitWords - 1));
    EXPECT_EQ(qb::ReadUnitWords(book.path, u"lesson101"_s).size(), qb::MaxUnitWords);
    EXPECT_EQ(qb::ReadAttributeList(book.path, u"lesson101"_s, u"English"_s).size(), qb::MaxUnitWords);
    // The count goes past the limit, so that a check can tell.
    EXPECT_EQ(qb::unitWordCount(doc, u"lesson101"_s), words);
    // Another unit is not affected by its neighbour's size.
    EXPECT_EQ(qb::unitWordsOf(doc, u"lesson102"_s).UnitNodeIndex, L({ QString::number(words) }));
}

TEST(WordBook, NewWordRule)
{
    // A 1, padded or repeated, marks a new word; empty, blank and 0 do not.
    for (const QString &fav : { u"1"_s, u"11"_s, u"1 "_s, u" 1"_s })
        EXPECT_TRUE(qb::isNewWord(fav)) << fav.toStdString();
    for (const QString &fav : { u""_s, u"0"_s, u" "_s })
        EXPECT_FALSE(qb::isNewWord(fav)) << fav.toStdString();
}

TEST(WordBook, ReadsExamples)
{
    // Position 0's word gives five slots in each list, filled only where the word has that
    // example.
    const qb::WordExamples ex = qb::ReadExamples(fixtureBook(), 0);
    EXPECT_EQ(ex.sentences, L({ u"I like apples."_s, u""_s, u""_s, u""_s, u""_s }));
    EXPECT_EQ(ex.translations, L({ u"我喜欢苹果。"_s, u""_s, u""_s, u""_s, u""_s }));
    // "1.5,2.25"; "3.0" has no end; "1,2,3" uses its first two items.
    EXPECT_EQ(ex.starts, L({ u"1.5"_s, u""_s, u"1"_s, u""_s, u""_s }));
    EXPECT_EQ(ex.ends, L({ u"2.25"_s, u""_s, u"2"_s, u""_s, u""_s }));

    // Positions 1 and 3 are a comment and a processing instruction, 6 is past the last node and -1
    // is negative; each throws instead of returning empty lists.
    for (int position : { 1, 3, 6, -1 })
        EXPECT_THROW(qb::ReadExamples(fixtureBook(), position), qb::ContentError) << position;
}

TEST(WordBook, UnreadableBooksThrowWithFileAndReason)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(u"hanzi9.xml"_s);
    const QString broken = dir.filePath(u"broken.xml"_s);
    writeAll(broken, "<hanzi><lesson101a English='YQ=='></hanzi>");
    const QString huge = dir.filePath(u"huge.xml"_s);
    // One byte more than MaxXmlFileBytes of attribute text alone puts the file over the size
    // limit.
    QByteArray big = "<hanzi a=\"";
    big.append(QByteArray(qb::MaxXmlFileBytes, 'x'));
    big.append("\"/>");
    writeAll(huge, big);

    // A missing file, an unclosed element and an oversized file must each throw a ContentError
    // whose message starts with the path.
    for (const QString &path : { missing, broken, huge }) {
        try {
            qb::ReadUnitWords(path, u"lesson101"_s);
            ADD_FAILURE() << "read " << path.toStdString();
        } catch (const qb::ContentError &e) {
            EXPECT_TRUE(e.message().startsWith(path)) << e.message().toStdString();
        }
    }
}

// A parent or teacher mends a broken book in an editor, which counts lines.
TEST(WordBook, AMalformedBookNamesTheLineOfTheFault)
{
    // One document is reused across the cases, and the name given to loadBytes is what the message
    // starts with.
    qb::WordBookDocument doc;
    const QList<std::pair<QByteArray, QString>> cases {
        { "<hanzi>\n  <lesson101_01 English=\"YQ==\"/>\n  <lesson101_02 bad attr=\"1\"/>\n</hanzi>\n",
            u" at line 3 (byte "_s },
        { "<hanzi><lesson101_01 English='YQ=='></hanzi>", u" at line 1 (byte "_s },
        // Converted from UTF-16 by the parser: only the byte is known.
        { QByteArray("\xFF\xFE<\0h\0>\0", 8), u" at byte "_s },
    };
    for (const auto &[bytes, where] : cases) {
        try {
            doc.loadBytes(bytes, u"hanzi1.xml"_s);
            ADD_FAILURE() << "loaded " << bytes.toStdString();
        } catch (const qb::ContentError &e) {
            EXPECT_TRUE(e.message().startsWith(u"hanzi1.xml: not a word book: "_s))
                << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(where)) << e.message().toStdString();
        }
    }
}

TEST(WordBookUpdate, FollowsTheRecordRules)
{
    // Each case sets up to two name and value pairs on the word at position; the last three
    // strings are the Fav, TestTotal and TestRight values read back after saving.
    struct Case {
        const char *what;
        int position;
        QString value1, name1, value2, name2;
        // English of the changed word, then the expected attributes.
        QString fav, total, right;
    };
    // Naming TestTotal or TestRight adds 1 whatever value is passed, an unreadable count restarts
    // at 1 and a missing one becomes 1. Fav takes the value as given, empty included, and blank
    // names change nothing.
    const Case cases[] = {
        { "right answer counts both", 0, u"1"_s, u"TestTotal"_s, u"1"_s, u"TestRight"_s, u"1"_s, u"4"_s,
            u"3"_s },
        { "wrong answer counts the total", 0, u"1"_s, u"TestTotal"_s, {}, {}, u"1"_s, u"4"_s, u"2"_s },
        { "the value of a counter is not used", 0, u"9"_s, u"TestTotal"_s, {}, {}, u"1"_s, u"4"_s, u"2"_s },
        { "unreadable counter restarts at 1", 2, u"1"_s, u"TestTotal"_s, {}, {}, u""_s, u"1"_s, u""_s },
        { "missing counter becomes 1", 4, u"1"_s, u"TestTotal"_s, u"1"_s, u"Fav"_s, u"1"_s, u"1"_s, u"7"_s },
        { "Fav is set to the value", 5, {}, {}, u"1"_s, u"Fav"_s, u"1"_s, u""_s, u""_s },
        { "Fav can be cleared", 0, u""_s, u"Fav"_s, {}, {}, u""_s, u"3"_s, u"2"_s },
        { "blank names do nothing", 0, u"0"_s, u"  "_s, u"0"_s, u""_s, u"1"_s, u"3"_s, u"2"_s },
    };
    for (const Case &c : cases) {
        // A fresh copy per case keeps the counters from adding up across cases.
        BookCopy book;
        qb::WordBookDocument doc;
        ASSERT_TRUE(qb::UpdateWordRecord(doc, book.path, c.position, c.value1, c.name1, c.value2, c.name2))
            << c.what;
        qb::WordBookDocument saved;
        saved.load(book.path);
        const pugi::xml_node word = saved.nodeAt(c.position);
        EXPECT_EQ(qb::WordBookDocument::attribute(word, "Fav"), c.fav) << c.what;
        EXPECT_EQ(qb::WordBookDocument::attribute(word, "TestTotal"), c.total) << c.what;
        EXPECT_EQ(qb::WordBookDocument::attribute(word, "TestRight"), c.right) << c.what;
    }
}

TEST(WordBookUpdate, SecondPairFirstAndOnlyTheChangedBytesDiffer)
{
    BookCopy book;
    const QByteArray before = book.bytes();
    qb::WordBookDocument doc;
    // Position 5 is the lesson1021 word, which has no counters yet.
    ASSERT_TRUE(qb::UpdateWordRecord(doc, book.path, 5, u"1"_s, u"TestTotal"_s, u"1"_s, u"TestRight"_s));
    QByteArray expected = before;
    // New attributes are appended in the order they are set: the second pair first.
    expected.replace("<lesson1021 English=\"Ym9vaw==\" Fav=\"0\"/>",
        "<lesson1021 English=\"Ym9vaw==\" Fav=\"0\" TestRight=\"1\" TestTotal=\"1\"/>");
    // The expected bytes are the original with only that element's tag rewritten, so formatting
    // everywhere else must survive the save.
    EXPECT_EQ(book.bytes(), expected);

    // A value with markup characters is escaped and reads back as given.
    ASSERT_TRUE(qb::UpdateWordRecord(doc, book.path, 5, u"a&b<\"c\">\n"_s, u"note"_s));
    qb::WordBookDocument saved;
    saved.load(book.path);
    EXPECT_EQ(qb::WordBookDocument::attribute(saved.nodeAt(5), "note"), u"a&b<\"c\">\n"_s);
}

TEST(WordBookUpdate, FailuresPropagateAndLeaveTheFileAlone)
{
    BookCopy book;
    const QByteArray before = book.bytes();
    struct Case {
        const char *what;
        int position;
        QString name2;
        QString value2;
    };
    // A position without an element, a name that is not an XML attribute name, and a control
    // character in the value must each throw.
    const Case cases[] = {
        { "no node there", 6, u"Fav"_s, u"1"_s },
        { "negative position", -1, u"Fav"_s, u"1"_s },
        { "a comment is no word", 1, u"Fav"_s, u"1"_s },
        { "a processing instruction is no word", 3, u"TestTotal"_s, u"1"_s },
        { "not an attribute name", 0, u"a b"_s, u"1"_s },
        { "markup in the name", 0, u"x=\"1\""_s, u"1"_s },
        { "a character XML cannot hold", 0, u"Fav"_s, u"\x01"_s },
    };
    for (const Case &c : cases) {
        qb::WordBookDocument doc;
        // The first pair is always valid, so the failure of the second must also keep the first
        // from being saved.
        EXPECT_THROW(
            qb::UpdateWordRecord(doc, book.path, c.position, u"1"_s, u"TestTotal"_s, c.value2, c.name2),
            qb::ContentError)
            << c.what;
        EXPECT_EQ(book.bytes(), before) << c.what;
    }

    // A book that cannot be loaded fails at the lookup and keeps its bytes.
    BookCopy broken(QByteArray("<hanzi><lesson101a/>"));
    qb::WordBookDocument doc;
    EXPECT_THROW(qb::UpdateWordRecord(doc, broken.path, 0, u"1"_s, u"TestTotal"_s), qb::ContentError);
    EXPECT_EQ(broken.bytes(), QByteArray("<hanzi><lesson101a/>"));
}

TEST(WordBookDocument, LoadAndSaveKeepTheBytes)
{
    // Files as we and other XML writers produce them: a BOM, CR LF or LF,
    // comments and white space around the document element, a DOCTYPE whose
    // entity is never expanded, entities and references in values, attribute
    // order, CDATA, text, and UTF-16.
    QList<QByteArray> files = {
        readAll(fixtureBook()),
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\n<!DOCTYPE hanzi "
        "[\n<!ENTITY e "
        "\"x\">\n]>\n<hanzi>&e;<w b=\"2\" a=\"&e;&amp;&#x41;&lt;\" c=\"line\nbreak\"></w> text &amp; "
        "<![CDATA[<cdata>]]></hanzi>\n<!-- after -->\n<?pi after?>\n",
        "<hanzi><w Fav=\"1\"/></hanzi>",
        "<hanzi>\n<w Fav=\"1\"></w>\n<v></v>\n</hanzi>\n",
    };
    QString utf16
        = u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<hanzi>\r\n <w English=\"YQ==\" n=\"é\"/>\r\n</hanzi>\r\n"_s;
    // A little-endian UTF-16 file built by hand: the FF FE byte order mark, then the string's code
    // units as raw bytes.
    files.append(
        QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char *>(utf16.utf16()), utf16.size() * 2));
    for (const QByteArray &bytes : files) {
        qb::WordBookDocument doc;
        doc.loadBytes(bytes, u"book.xml"_s);
        EXPECT_EQ(doc.toBytes(), bytes);
        // A moved-to document must save the same bytes, so all its state travels with the move.
        const qb::WordBookDocument moved = std::move(doc);
        EXPECT_EQ(moved.toBytes(), bytes);
    }
}

TEST(WordBookDocument, SavesWhatOtherWritersLeftInAStableWellFormedWay)
{
    // A double quote inside a single-quoted value and a single-quoted
    // declaration: the saved form differs but is well-formed, reads the same
    // and saves the same again. Each empty element keeps its own form.
    const QByteArray bytes = "<?xml version='1.0'?><hanzi><w a='say \"hi\"' b='1'></w><v/></hanzi>";
    qb::WordBookDocument doc;
    doc.loadBytes(bytes, u"book.xml"_s);
    const QByteArray once = doc.toBytes();
    // Single quotes become double quotes, and a double quote inside a value becomes &quot;.
    EXPECT_EQ(once,
        QByteArray("<?xml version=\"1.0\"?><hanzi><w a=\"say &quot;hi&quot;\" b=\"1\"></w><v/></hanzi>"));
    qb::WordBookDocument again;
    again.loadBytes(once, u"book.xml"_s);
    EXPECT_EQ(again.toBytes(), once);
    EXPECT_EQ(qb::WordBookDocument::attribute(again.nodeAt(0), "a"), u"say \"hi\""_s);
}

TEST(WordBookDocument, NewTextInAnEightBitFileBecomesReferences)
{
    for (const QByteArray &decl : { QByteArray("ISO-8859-1"), QByteArray("GB2312") }) {
        // The declared 8-bit encodings cannot hold the new characters.
        BookCopy book("<?xml version=\"1.0\" encoding=\"" + decl + "\"?><hanzi><w/></hanzi>");
        qb::WordBookDocument doc;
        ASSERT_TRUE(qb::UpdateWordRecord(doc, book.path, 0, u"生词"_s, u"note"_s));
        // They are written as decimal character references, and a fresh load reads them back as
        // the same text.
        EXPECT_TRUE(book.bytes().contains("note=\"&#29983;&#35789;\"")) << book.bytes().toStdString();
        doc.load(book.path);
        EXPECT_EQ(qb::WordBookDocument::attribute(doc.nodeAt(0), "note"), u"生词"_s);
    }
}

TEST(WordBookDocument, RefusesGarbageWithoutCrashing)
{
    // Empty or blank input, text or CDATA outside the one document element, two roots, mismatched
    // tags, unquoted or unfinished attributes, an embedded NUL and a long run of < must all throw
    // and leave isLoaded false.
    QList<QByteArray> refused = {
        "",
        "   ",
        "<",
        "not xml at all",
        "<a/><b/>",
        "text<a/>",
        "<a/>text",
        "<![CDATA[x]]><a/>",
        "<!-- only a comment -->",
        "<a><b></a>",
        "<a x=1/>",
        "<a x=\"1\" x",
        QByteArray("<a/>\0<!--lost-->", 16),
        QByteArray("<a>\0</a>", 8),
        QByteArray(100000, '<'),
    };
    for (const QByteArray &bytes : refused) {
        qb::WordBookDocument doc;
        EXPECT_THROW(doc.loadBytes(bytes, u"g.xml"_s), qb::ContentError) << bytes.left(40).toStdString();
        EXPECT_FALSE(doc.isLoaded());
    }

    // Deep nesting and an exponential entity are read without recursion or
    // expansion.
    const QByteArray deep = QByteArray("<a>").repeated(200000) + "<b/>" + QByteArray("</a>").repeated(200000);
    // The entities nest, each repeating the one before, so an expanding reader would multiply the
    // text; both inputs must load and save back byte for byte.
    const QByteArray laughs
        = "<!DOCTYPE l [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">"
          "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]><l w=\"&c;&c;&c;&c;\"/>";
    for (const QByteArray &bytes : { deep, laughs }) {
        qb::WordBookDocument doc;
        doc.loadBytes(bytes, u"g.xml"_s);
        EXPECT_EQ(doc.toBytes(), bytes);
    }

    // Random damage to a real book: each result is refused or loads, and a
    // loaded one saves stably.
    const QByteArray good = readAll(fixtureBook());
    // A fixed seed makes the 3000 damaged books the same on every run.
    QRandomGenerator rng(1234);
    for (int i = 0; i < 3000; ++i) {
        QByteArray bytes = good;
        // One to four edits per book: overwrite a byte, remove 1 to 8 bytes, or insert one markup
        // character.
        const int edits = 1 + int(rng.bounded(4));
        for (int k = 0; k < edits; ++k) {
            const int at = int(rng.bounded(bytes.size()));
            switch (rng.bounded(3)) {
            case 0:
                bytes[at] = char(rng.bounded(256));
                break;
            case 1:
                bytes.remove(at, 1 + int(rng.bounded(8)));
                break;
            default:
                bytes.insert(at, "<>&\"'/!?-["[rng.bounded(10)]);
                break;
            }
        }
        qb::WordBookDocument doc;
        try {
            doc.loadBytes(bytes, u"g.xml"_s);
        } catch (const qb::ContentError &) {
            continue;
        }
        // Reading a unit must cope with whatever loaded, and the saved output must reload and save
        // to the same bytes again.
        qb::unitWordsOf(doc, u"lesson10"_s);
        const QByteArray once = doc.toBytes();
        qb::WordBookDocument again;
        ASSERT_NO_THROW(again.loadBytes(once, u"g.xml"_s)) << bytes.toStdString();
        ASSERT_EQ(again.toBytes(), once) << bytes.toStdString();
    }
}
