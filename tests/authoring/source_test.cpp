/*
 * Tests the authoring loaders for unit text files and for a whole textbook folder tree. Each unit
 * test writes text into a QTemporaryDir and calls loadUnit with a header form. It then either
 * checks the parsed Unit (words, examples, spreads, items, and parts given as sentence indices) or
 * catches SourceError and checks its file, line and reason. The textbook test writes editions.txt,
 * sounds.txt and folder.txt files under one root and calls loadTextbook several times. It changes
 * one file between calls, so each rejection can be traced to that one change.
 */
#include "authoring/source.h"
#include "testsupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace qb::authoring;

namespace
{

/// Parses `text` as a unit file; returns the error as "line: reason" or "".
QString unitError(const QString &text, HeaderForm form = HeaderForm::P)
{
    // QTemporaryDir deletes its folder when it goes out of scope, so the file exists only for this
    // one loadUnit call, and the file named in the error must be this same path.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"unit.txt"_s);
    qb::test::writeAll(path, text.toUtf8());
    // loadUnit reports faults only by throwing SourceError, so a normal return means the text
    // parsed, and the empty QString it yields is what callers test with isEmpty.
    try {
        loadUnit(path, form);
        return {};
    } catch (const SourceError &e) {
        EXPECT_EQ(e.file, path);
        return u"%1: %2"_s.arg(e.line).arg(e.reason);
    }
}

// A minimal lesson that satisfies the P form: one page line, then the parts opening, A, B and C
// with one sentence each; cases that test the header lines prepend to it so that the lesson itself
// raises no error.
const QString goodLesson
    = u"[lesson]\npage\npart: opening\nHi. | 嗨。\npart: A\nA. | 甲。\npart: B\nB. | 乙。\npart: C\nC. | 丙。\n"_s;

} // namespace

TEST(UnitSource, ReadsWordsLessonAndLayout)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"unit.txt"_s);
    // The input covers a comment line, a word with all five fields, an indented "=" example line,
    // a word with only two fields, a "★" heading, a sentence with a third note field, and words,
    // right, labels and tip lines.
    qb::test::writeAll(path,
        u"# comment\nunit: Unit 1\ntitle: Hello!\npicture: 👋\n\n[words]\n"
        "pen | 钢笔 | n. | /pen/ | 🖊️\n  = I have a pen. | 我有一支钢笔。\nruler | 尺子\n"
        "[lesson]\npage\npart: opening\n★ Let's talk | 说一说\nHello. | 你好。 | 打招呼\n"
        "words: pen, ruler\nright\nlabels: red, blue\ntip: Tips | 说明：#13 第二行\n"
        "part: A\npage\nA. | 甲。\npart: B\nB.\npart: C\nC. | 丙。\n"_s.toUtf8());
    const Unit u = loadUnit(path, HeaderForm::P);
    EXPECT_EQ(u.name, u"Unit 1"_s);
    ASSERT_EQ(u.words.size(), 2);
    EXPECT_EQ(u.words[0].picture, u"🖊️"_s);
    ASSERT_EQ(u.words[0].examples.size(), 1);
    EXPECT_EQ(u.words[0].examples[0].chinese, u"我有一支钢笔。"_s);
    EXPECT_TRUE(u.words[1].partOfSpeech.isEmpty());
    // Each "page" line starts a new spread, and the text has two of them.
    ASSERT_EQ(u.spreads.size(), 2);
    const auto sentences = u.sentences();
    // Only the sentence lines count: the heading, Hello, A., B. and C.; the words, right, labels
    // and tip lines become items instead.
    ASSERT_EQ(sentences.size(), 5);
    EXPECT_TRUE(sentences[0]->heading);
    EXPECT_EQ(sentences[0]->english, u"Let's talk"_s);
    EXPECT_EQ(sentences[1]->note, u"打招呼"_s);
    EXPECT_TRUE(sentences[3]->chinese.isEmpty());
    // Parts start at sentence indices: the P header is built from them.
    ASSERT_EQ(u.parts.size(), 4);
    // Part A starts at index 2 because the heading and "Hello." take indices 0 and 1; part C
    // likewise starts at 4, after A. and B.
    EXPECT_EQ(u.parts[1].second, 2);
    EXPECT_EQ(u.parts[3].second, 4);
    const auto &items = u.spreads[0].items;
    // The first spread holds six items; indices 2 to 5 follow the order of its words, right,
    // labels and tip lines.
    ASSERT_EQ(items.size(), 6);
    EXPECT_EQ(items[2].kind, Item::Words);
    EXPECT_EQ(items[3].kind, Item::RightPage);
    EXPECT_EQ(items[4].names, (QStringList { u"red"_s, u"blue"_s }));
    // "：" stays allowed inside texts.
    EXPECT_EQ(items[5].explanation, u"说明：#13 第二行"_s);
}

TEST(UnitSource, RejectsBadInputWithLineAndReason)
{
    struct Case {
        QString text;
        QString error; // "line: start of the reason"
    };
    const QString head = u"unit: U\n"_s;
    const Case cases[] = {
        { u"title: x\n"_s + goodLesson, u"0: the unit has no \"unit:\" line"_s },
        { u"unit: U:1\n"_s + goodLesson, u"1: the unit name \"U:1\" contains \":\""_s },
        { u"unit: 目录\n"_s + goodLesson, u"1: the unit name may not be \"目录\""_s },
        { head + u"colour: red\n"_s, u"2: expected \"unit:\""_s },
        { head + u"[words]\n  = An example. | 例句。\n"_s, u"3: an example sentence must follow its word"_s },
        { head + u"[words]\npen\n"_s, u"3: a word line reads"_s },
        { head + u"[words]\npen | 钢笔\npen | 笔\n"_s, u"4: the word \"pen\" is listed twice (line 3)"_s },
        { head + u"[words]\npen | 钢笔＠笔\n"_s,
            u"3: the meaning \"钢笔＠笔\" contains the reserved character"_s },
        { head + u"[words]\npen | 钢笔\n = a | 1\n = b | 2\n = c | 3\n = d | 4\n = e | 5\n = f | 6\n"_s,
            u"9: a word has at most five example sentences"_s },
        { head + u"[lesson]\nHello. | 你好。\n"_s, u"3: the lesson begins with a \"page\" line"_s },
        { head + u"[lesson]\npage\npart: A\n"_s, u"4: expected \"part: opening\""_s },
        { head + u"[lesson]\npage\nwords: pen\n"_s, u"4: \"pen\" is not in this unit's [words]"_s },
        { head + u"[lesson]\npage\ntip: Tips\n"_s, u"4: a tip reads"_s },
        { head + u"[lesson]\npage\nHello [1] | 你好\n"_s,
            u"4: the sentence \"Hello [1]\" contains the reserved"_s },
        { head + u"[lesson]\npage\nHi. | 嗨。\npage shared\n"_s,
            u"5: only the first page of a unit can be shared"_s },
        { head + u"[lesson]\npage\npart: opening\nHi.\n"_s,
            u"0: the lesson needs the parts opening, A, B, C"_s },
        { head + u"[lesson]\npage\n"_s, u"0: the lesson has no sentences"_s },
        { head + u"[notes]\n"_s, u"2: unknown section [notes]"_s },
        // Full-width marks where a separator or a key belongs.
        { head + u"[words]\nhappy ｜ 快乐的 | adj. | /ˈhæpi/ | 😊\n"_s,
            u"3: the full-width \"｜\" in \"happy ｜ 快乐的\" stands where fields are separated"_s },
        { head + u"[words]\nhappy ｜ 快乐的\n"_s, u"3: the full-width \"｜\""_s },
        { head + u"[words]\npen | 钢笔\n  = I have a pen. ｜ 我有一支钢笔。\n"_s,
            u"4: the full-width \"｜\""_s },
        { head + u"[lesson]\npage\nHello. ｜ 你好。\n"_s, u"4: the full-width \"｜\""_s },
        { head + u"[lesson]\npage\ntip: Tips ｜ 说明 | 解读\n"_s, u"4: the full-width \"｜\""_s },
        { head + u"[lesson]\npage\nwords：pen\n"_s,
            u"4: the full-width \"：\" after \"words\" stands where a key ends"_s },
        { u"unit：U\n"_s, u"1: the full-width \"：\" after \"unit\""_s },
    };
    // Only the start of each reason is pinned, so any text after the given prefix may vary without
    // breaking a case.
    for (const Case &c : cases) {
        const QString error = unitError(c.text);
        // On failure the input text and the actual error are printed, since the cases are not
        // named.
        EXPECT_TRUE(error.startsWith(c.error)) << c.text.toStdString() << "\n got: " << error.toStdString();
    }
    // The W form has parts 1 and 2; a folder without header has none.
    EXPECT_TRUE(unitError(head + u"[lesson]\npage\npart: 1\nA.\npart: 2\nB.\n"_s, HeaderForm::W).isEmpty());
    EXPECT_TRUE(unitError(head + u"[lesson]\npage\npart: 1\nA.\n"_s, HeaderForm::None)
                    .startsWith(u"4: this folder's timing files have no parts"_s));
}

TEST(UnitSource, AGbkFileIsToldHowToBecomeUtf8)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"unit.txt"_s);
    // "title: 单元" with the title in GBK.
    qb::test::writeAll(path, "unit: U\ntitle: \xB5\xA5\xD4\xAA\n");
    try {
        loadUnit(path, HeaderForm::P);
        FAIL() << "a GBK file was read";
    } catch (const SourceError &e) {
        EXPECT_EQ(e.line, 2);
        EXPECT_TRUE(e.reason.startsWith(u"is not UTF-8 text"_s));
        // The reason carries an iconv command for converting the file, which message() prints on
        // failure.
        EXPECT_TRUE(e.reason.contains(u"iconv -f GBK -t UTF-8"_s)) << e.message().toStdString();
    }
}

TEST(TextbookSource, RejectsEditionsThatDoNotFitTheirFolder)
{
    QTemporaryDir dir;
    const QString root = dir.path();
    // Writes one editions.txt line per code from editionCodes(), each pointing at folder PQ with
    // form P, except W1Q, whose line is passed in so the test can vary only it.
    auto editions = [&](const QString &w1q) {
        QString text;
        for (const QString &code : editionCodes())
            text += code == u"W1Q"_s ? w1q + u'\n' : code + u" | label | PQ | P | Q\n"_s;
        qb::test::writeAll(root + u"/editions.txt"_s, text.toUtf8());
    };
    qb::test::writeAll(root + u"/sounds.txt"_s, "tip.mp3 | click |\n");
    qb::test::writeAll(root + u"/PQ/folder.txt"_s, "title: T\nheader: P\nfirst grade: 3\n");
    qb::test::writeAll(root + u"/W1Q/folder.txt"_s, "title: T\nheader: W\nfirst grade: 1\n");

    // Points W1Q, which starts at grade 1, at the grade-3 folder PQ, which loadTextbook must
    // refuse.
    editions(u"W1Q | label | PQ | W | 1Q"_s);
    try {
        loadTextbook(root);
        FAIL() << "a grade-1 edition on a grade-3 folder was accepted";
    } catch (const SourceError &e) {
        EXPECT_EQ(e.line, 4);
        EXPECT_TRUE(e.reason.contains(u"starts at grade 1, but folder PQ starts at grade 3"_s))
            << e.message().toStdString();
    }
    // With W1Q pointing at its own grade-1 folder, the whole textbook loads.
    editions(u"W1Q | label | W1Q | W | 1Q"_s);
    const Textbook book = loadTextbook(root);
    ASSERT_EQ(book.editions.size(), 10);
    EXPECT_EQ(book.editions[3].code, u"W1Q"_s);
    ASSERT_EQ(book.folders.size(), 2);
    // Starting at first grade 1, the W1Q folder yields 12 volumes, while PQ's first volume is
    // 三年级上册, matching its first grade of 3.
    EXPECT_EQ(book.folder(u"W1Q"_s)->volumes.size(), 12);
    EXPECT_EQ(book.folder(u"PQ"_s)->volumes.first().name, u"三年级上册"_s);

    // A missing file says so.
    QFile::rename(root + u"/sounds.txt"_s, root + u"/sounds.old"_s);
    try {
        loadTextbook(root);
        FAIL() << "a textbook without sounds.txt was accepted";
    } catch (const SourceError &e) {
        // message() joins the file path and the reason with ": ".
        EXPECT_EQ(e.message(), root + u"/sounds.txt: is missing"_s);
    }
    QFile::rename(root + u"/sounds.old"_s, root + u"/sounds.txt"_s);

    // A unit name taken twice names the file that took it first.
    const QString unit = u"unit: Unit 1\ntitle: T\n"_s + goodLesson;
    // Both files declare the unit name "Unit 1", so the second file read is blamed and the first
    // is named in the reason.
    qb::test::writeAll(root + u"/PQ/三年级上册/01 Unit 1.txt"_s, unit.toUtf8());
    qb::test::writeAll(root + u"/PQ/三年级上册/02 Unit 2.txt"_s, unit.toUtf8());
    try {
        loadTextbook(root);
        FAIL() << "a unit name used twice was accepted";
    } catch (const SourceError &e) {
        EXPECT_TRUE(e.file.endsWith(u"/02 Unit 2.txt"_s)) << e.message().toStdString();
        EXPECT_TRUE(e.reason.endsWith(u"is used twice in 三年级上册 (also in 01 Unit 1.txt)"_s))
            << e.message().toStdString();
    }
    // Removes the duplicate so that the next load fails only on the fault added after it.
    QFile::remove(root + u"/PQ/三年级上册/02 Unit 2.txt"_s);

    // A subfolder whose name is not one of the folder's volume names; the error names that folder
    // rather than the file inside it.
    qb::test::writeAll(root + u"/PQ/三年级上/x.txt"_s, "unit: U\n");
    try {
        loadTextbook(root);
        FAIL() << "a folder that is no volume was accepted";
    } catch (const SourceError &e) {
        EXPECT_TRUE(e.file.endsWith(u"PQ/三年级上"_s)) << e.message().toStdString();
    }
}
