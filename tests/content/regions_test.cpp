/*
 * Checks how region lines are read: a head in full-width braces with a label, four integers and a
 * type field, followed by text that may carry a value and a note after "＠". The table test feeds
 * whole lines to readRegionLine, compares the kind, value and note it returns, then passes the
 * result to pointingStyle and the kind to clickAction. A second test reads heads alone and lists
 * malformed lines that both readers must reject. A third reads the bracketed start and end times
 * of a sentence value into seconds.
 */
#include "content/regions.h"

#include <QList>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using qb::ClickAction;
using qb::PointingStyle;
using qb::RegionKind;

TEST(RegionLine, TheTypeTable)
{
    // Each case pairs one input line with the kind, value and note expected from it, the pointing
    // style for a line outside the previous unit's file, and the click action for that kind.
    struct Case {
        QString line;
        RegionKind kind;
        QString value, note;
        PointingStyle style;
        ClickAction action;
    };
    // As the rows show, type 0 is a link whose value sits in angle brackets, 1 a word, 2 a
    // sentence whose value is its time pair or "[]", 3 a word or a sentence depending on the
    // bracketed text, 4 an explanation, and any other type text gives Other with an empty value
    // and note.
    const Case cases[] = {
        { u"｛目录,420,530,600,44,0｝<6-7>Unit 2＠"_s, RegionKind::Link, u"6-7"_s, u"Unit 2"_s,
            PointingStyle::PlainFrame, ClickAction::GoToPage },
        { u"｛目录,1,2,3,4,0｝no marks"_s, RegionKind::Link, u""_s, u""_s, PointingStyle::PlainFrame,
            ClickAction::GoToPage },
        { u"｛6-7,1210,702,150,50,1｝ruler"_s, RegionKind::Word, u"ruler"_s, u""_s, PointingStyle::PlainFrame,
            ClickAction::PlayWord },
        // A type-1 word is all text after the head, "＠" included.
        { u"｛6-7,1,2,3,4,1｝desk＠书桌"_s, RegionKind::Word, u"desk＠书桌"_s, u""_s,
            PointingStyle::PlainFrame, ClickAction::PlayWord },
        { u"｛6-7,1,2,3,4,2｝Hello.[0:01.00,0:02.50]＠A#13 B"_s, RegionKind::Sentence, u"[0:01.00,0:02.50]"_s,
            u"A#13 B"_s, PointingStyle::NoteBox, ClickAction::PlaySentence },
        { u"｛6-7,1,2,3,4,2｝Hello.＠n"_s, RegionKind::Sentence, u"[]"_s, u"n"_s, PointingStyle::NoteBox,
            ClickAction::PlaySentence },
        { u"｛6-7,212,388,530,46,3｝Good morning.[0:12.40,0:15.05]＠早上好。"_s, RegionKind::Sentence,
            u"[0:12.40,0:15.05]"_s, u"早上好。"_s, PointingStyle::TranslationBox, ClickAction::PlaySentence },
        { u"｛6-7,960,700,140,52,3｝pencil＠铅笔"_s, RegionKind::Word, u"pencil"_s, u"铅笔"_s,
            PointingStyle::TranslationBox, ClickAction::PlayWord },
        { u"｛6-7,1,2,3,4,3｝pen＠钢笔"_s, RegionKind::Word, u"pen"_s, u"钢笔"_s,
            PointingStyle::TranslationBox, ClickAction::PlayWord },
        // A pair shorter than 6 characters makes a word of the whole text before "＠".
        { u"｛6-7,1,2,3,4,3｝[0:1]＠x"_s, RegionKind::Word, u"[0:1]"_s, u"x"_s, PointingStyle::TranslationBox,
            ClickAction::PlayWord },
        { u"｛6-7,1,2,3,4,3｝[0:1,2]＠x"_s, RegionKind::Word, u"[0:1,2]"_s, u"x"_s,
            PointingStyle::TranslationBox, ClickAction::PlayWord },
        { u"｛6-7,1,2,3,4,3｝[0:1,02]＠x"_s, RegionKind::Sentence, u"[0:1,02]"_s, u"x"_s,
            PointingStyle::TranslationBox, ClickAction::PlaySentence },
        { u"｛6-7,1,2,3,4,3｝＠only a translation"_s, RegionKind::Inert, u""_s, u"only a translation"_s,
            PointingStyle::TranslationBox, ClickAction::None },
        { u"｛6-7,1,2,3,4,3｝no mark at all"_s, RegionKind::Inert, u""_s, u""_s,
            PointingStyle::TranslationBox, ClickAction::None },
        { u"｛6-7,80,96,260,40,4｝Tips＠“Good morning”用于上午见面时。#13 下午见面说“Good afternoon”。"_s,
            RegionKind::Explanation, u"“Good morning”用于上午见面时。#13 下午见面说“Good afternoon”。"_s,
            u""_s, PointingStyle::ExplanationPrompt, ClickAction::ShowExplanation },
        { u"｛6-7,1,2,3,4,5｝Hello＠你好"_s, RegionKind::Other, u""_s, u""_s, PointingStyle::None,
            ClickAction::None },
        // The type is compared as text.
        { u"｛6-7,1,2,3,4, 3｝pen＠钢笔"_s, RegionKind::Other, u""_s, u""_s, PointingStyle::None,
            ClickAction::None },
    };
    // Every expectation streams the input line, so a failing row can be told apart from the
    // others.
    for (const Case &c : cases) {
        const std::optional<qb::RegionLine> region = qb::readRegionLine(c.line);
        ASSERT_TRUE(region) << c.line.toStdString();
        EXPECT_EQ(region->kind, c.kind) << c.line.toStdString();
        EXPECT_EQ(region->value, c.value) << c.line.toStdString();
        EXPECT_EQ(region->note, c.note) << c.line.toStdString();
        // The second argument says whether the line came from the previous unit's file; only the
        // two checks after the loop pass true.
        EXPECT_EQ(qb::pointingStyle(*region, false), c.style) << c.line.toStdString();
        EXPECT_EQ(qb::clickAction(region->kind), c.action) << c.line.toStdString();
    }
    // A link from the previous unit's file shows its unit name.
    EXPECT_EQ(qb::pointingStyle(*qb::readRegionLine(cases[0].line), true), PointingStyle::NoteBox);
    // Only the link changes with that flag: a word line keeps its plain frame.
    EXPECT_EQ(qb::pointingStyle(*qb::readRegionLine(cases[2].line), true), PointingStyle::PlainFrame);
}

TEST(RegionHead, FieldsAndLinesThatArePassedOver)
{
    const std::optional<qb::RegionHead> head = qb::readRegionHead(u"｛S1-S2,212,388,530,46,3｝x＠y"_s);
    ASSERT_TRUE(head);
    EXPECT_EQ(head->label, u"S1-S2"_s);
    // The four integers are read in the order x, y, w, h.
    EXPECT_EQ(QList<int>({ head->x, head->y, head->w, head->h }), QList<int>({ 212, 388, 530, 46 }));
    EXPECT_EQ(head->type, u"3"_s);
    // Fields after the sixth are accepted, and so are negative coordinates.
    EXPECT_TRUE(qb::readRegionHead(u"｛6-7,1,2,3,4,3,extra｝x"_s));
    EXPECT_TRUE(qb::readRegionHead(u"｛6-7,-1,2,3,4,3｝x"_s));

    // Each line must be refused: too few fields, a non-integer or fractional number, 99999999999
    // which does not fit an int, no closing mark, a closing mark before the fields, empty text and
    // text with no head.
    const QString passedOver[] = {
        u"｛6-7,1,2,3｝x"_s, // three fields
        u"｛6-7,1,2,3,4｝x"_s, // four fields
        u"｛6-7,1,2,x,4,3｝x"_s,
        u"｛6-7,1.5,2,3,4,3｝x"_s,
        u"｛6-7,1,2,3,99999999999,3｝x"_s,
        u"｛6-7,1,2,3,4,3 no closing mark"_s,
        u"｛6-7｝,1,2,3,4,3"_s, // the closing mark before the fields
        u""_s,
        u"plain text"_s,
    };
    for (const QString &line : passedOver) {
        EXPECT_FALSE(qb::readRegionHead(line)) << line.toStdString();
        EXPECT_FALSE(qb::readRegionLine(line)) << line.toStdString();
    }
}

TEST(TimePair, StartAndEndOfASentenceValue)
{
    const std::optional<qb::TimePair> pair = qb::readTimePair(u"[0:12.40,0:15.05]"_s);
    ASSERT_TRUE(pair);
    // "0:12.40" reads as minutes and seconds, giving 12.4 seconds.
    EXPECT_DOUBLE_EQ(pair->start, 12.4);
    EXPECT_DOUBLE_EQ(pair->end, 15.05);
    // A pair of zero times is still read.
    EXPECT_DOUBLE_EQ(qb::readTimePair(u"[0:00,0:00]"_s)->end, 0.0);
    // A pair needs brackets holding two valid times separated by a comma; a lone time, a bad
    // second time or a semicolon is refused.
    for (const QString &bad : { u"[]"_s, u"[0:1]"_s, u"[0:01,x]"_s, u"[0:01;0:02]"_s, u""_s })
        EXPECT_FALSE(qb::readTimePair(bad)) << bad.toStdString();
}
