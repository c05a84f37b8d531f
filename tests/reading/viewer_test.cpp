/*
 * Tests the spread viewer. SpreadView shows the regions of a PageModel spread, points at them with
 * frames and hint boxes, and passes clicks to SentencePlayback. SentencePlayback plays spans of
 * unit or word recordings on an AudioEngine and repeats them under a watch tick. Every recording
 * holds one constant sample value per source, so counting output frames by value tells which
 * recording played and for how long. The null backend advances only when a test tells it to, and
 * the watch tick is fired by hand, so playback runs deterministically. Free tests cover the hint
 * geometry helpers and the explanation panel.
 */
#include "reading/explanationpanel.h"
#include "reading/hintgeometry.h"
#include "reading/pagemodel.h"
#include "reading/sentenceplayback.h"
#include "reading/spreadview.h"
#include "readingfixture.h"
#include "scripteddialogs.h"
#include "sound/audioengine.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QToolTip>
#include <cmath>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace qb;
using namespace qb::test;

namespace
{

// Three distinct values let framesOf tell the Starter recording, the Unit 1 recording and the word
// recording apart in one output stream.
constexpr qint16 StarterValue = 1000;
constexpr qint16 UnitValue = 2000;
constexpr qint16 WordValue = 3000;
// [0:00.5,0:01]: half a second of the recording.
constexpr int SentenceFrames = 22050;

/// One spread (4-5, where Unit 1 begins) shown at scale 100 with a region of
/// every kind, over a null audio device whose clock the test advances.
class ViewerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // ASSERT in SetUp ends the test if the null device cannot start, before any region is
        // clicked.
        ASSERT_TRUE(engine.init());
        // Keeps the mixed output so that framesOf can count what was played.
        engine.setKeepOutput(true);
        fixture.writeThreeUnits();
        fixture.writeRecording(u"Starter"_s, 2, StarterValue);
        fixture.writeRecording(u"Unit 1"_s, 2, UnitValue);
        fixture.writeWord(u"ruler"_s, 0.2, WordValue);
        // This becomes region 1: Starter's line on the left page of the spread where Unit 1
        // begins.
        fixture.writeRegions(u"Starter"_s, { u"｛4-5,100,300,300,40,2｝Hi.[0:00.5,0:01]＠你好"_s });
        fixture.writeRegions(u"Unit 1"_s,
            {
                u"｛4-5,1000,300,300,40,2｝Bye.[0:00.5,0:01]＠再见吧朋友们"_s, // 2: six characters
                u"｛4-5,1000,400,300,40,2｝Bye.[0:00.5,0:01]＠再见了朋友们啊"_s, // 3: seven
                u"｛4-5,1000,500,300,40,2｝Bye.[0:00.5,0:01]＠x"_s, // 4: one
                u"｛4-5,1000,600,300,40,3｝Good.[0:00.5,0:01]＠好"_s, // 5: translation
                u"｛4-5,1210,702,150,50,1｝ruler"_s, // 6: word
                u"｛4-5,1000,800,300,40,3｝Play.[0:00.5,0:00]＠玩"_s, // 7: to the end
                u"｛4-5,80,96,260,40,4｝Tips＠a#13 b"_s, // 8: explanation
                u"｛4-5,1000,20,100,40,3｝pen＠钢笔"_s, // 9: type-3 word near the top
            });
        // A 1600×1134 view fits at scale 100 with no margin, so region coordinates are also view
        // coordinates.
        model.setViewSize(QSize(1600, 1134));
        model.fit();
        model.openVolume(1, QStringView(ReadingFixture::Volume).toString());
        ASSERT_EQ(model.selectCell(3, 0), PageModel::Selection::Selected);
        // One Starter region plus eight Unit 1 regions.
        ASSERT_EQ(model.regions().size(), 9);
        // The view lays out its hint widgets for the spread only when told a spread was loaded.
        view.spreadLoaded(model.viewSize());
    }

    /// Runs the null device in 10 ms steps, firing the watch timer's tick by
    /// hand after each, until the timer stops or `maxTicks` passed.
    int runWatch(int maxTicks = 1000)
    {
        int ticks = 0;
        // 441 frames at 44100 Hz is 10 ms. After each step the tick lets playback check the
        // position, then repeat or stop. maxTicks bounds the loop in case watching never ends.
        while (playback.watching() && ticks < maxTicks) {
            engine.advance(441);
            playback.watchTick();
            ++ticks;
        }
        return ticks;
    }

    /// Output frames whose left sample is `value`.
    int framesOf(qint16 value)
    {
        // takeOutput drains what the device produced since the last call. Appending to output lets
        // repeated calls count the whole run.
        output += engine.takeOutput();
        int n = 0;
        // Samples are stereo interleaved, so even indices hold the left channel. The i + 1 < size
        // check skips an unpaired trailing sample.
        for (qsizetype i = 0; i + 1 < output.size(); i += 2)
            n += output[i] == value;
        return n;
    }

    // Uses isVisibleTo the view rather than isVisible, because most tests never show the view.
    bool boxShown() const { return view.lblTrans_chinese->isVisibleTo(&view); }

    ReadingFixture fixture;
    // Members are built in declaration order. The fixture comes first so the model can use its
    // root and settings, and the engine, model, playback and dialogs all exist before the view
    // that takes them. The view's 14 is the default hint font size that hintFontDefault restores.
    AudioEngine engine { AudioEngine::Backend::Null };
    QByteArray sharedStream;
    PageModel model { fixture.context().root, fixture.settings };
    SentencePlayback playback { engine, &sharedStream };
    ScriptedDialogs dialogs;
    SpreadView view { model, playback, dialogs, 14 };
    QVector<qint16> output;
};

TEST_F(ViewerTest, ASentenceIsReadAsOftenAsTheRepeatCountSays)
{
    for (int repeat : { 1, 3 }) {
        output.clear();
        playback.setRepeatCount(repeat);
        view.clickRegion(2);
        ASSERT_TRUE(playback.watching());
        // The counter returns to 0 once every repeat has played.
        runWatch();
        EXPECT_FALSE(playback.watching());
        EXPECT_EQ(playback.repeatCounter(), 0);
        const int frames = framesOf(UnitValue);
        // At least repeat × 22050 frames. The upper bound allows each pass to overrun by up to 882
        // frames, two 10 ms ticks.
        EXPECT_GE(frames, repeat * SentenceFrames) << repeat;
        EXPECT_LE(frames, repeat * (SentenceFrames + 882)) << repeat;
        // One more second of device time must add no frames once playback stops.
        engine.advance(44100);
        EXPECT_EQ(framesOf(UnitValue), frames) << "silent once stopped";
    }
}

TEST_F(ViewerTest, LeftPageRegionsPlayFromThePreviousUnitsRecording)
{
    playback.setRepeatCount(1);
    // Region 1 lies on the left page where Unit 1 begins, so its audio comes from Starter's
    // recording.
    view.clickRegion(1);
    runWatch();
    EXPECT_GE(framesOf(StarterValue), SentenceFrames);
    EXPECT_EQ(framesOf(UnitValue), 0);

    // Without Starter regions on the spread, the same region is Unit 1's.
    fixture.writeRegions(u"Starter"_s, {});
    fixture.writeRegions(u"Unit 1"_s, { u"｛4-5,100,300,300,40,2｝Hi.[0:00.5,0:01]＠你好"_s });
    // Reselecting rereads both files. The left-page line now belongs to Unit 1 alone.
    ASSERT_EQ(model.selectCell(3, 0), PageModel::Selection::Selected);
    output.clear();
    view.clickRegion(1);
    runWatch();
    EXPECT_EQ(framesOf(StarterValue), 0);
    EXPECT_GE(framesOf(UnitValue), SentenceFrames);
}

TEST_F(ViewerTest, WordsAndOpenEndedSentencesPlayOnceWhateverTheRepeat)
{
    playback.setRepeatCount(5);
    // A word plays once, without the watch tick, so watching stays false.
    view.clickRegion(6);
    EXPECT_FALSE(playback.watching());
    engine.advanceSeconds(1);
    // 0.2 s × 44100 = 8820 frames.
    EXPECT_EQ(framesOf(WordValue), int(0.2 * 44100));

    // End time 0: to the end of the recording, once.
    view.clickRegion(7);
    // Ticking is capped at 400 ticks, 4 s of device time.
    runWatch(400);
    engine.advanceSeconds(3);
    // With an end time of 0, playback runs from 0.5 s to the end of the 2 s recording, once
    // despite the repeat count of 5. That gives 88200 − 22050 = 66150 frames.
    EXPECT_EQ(framesOf(UnitValue), 2 * 44100 - SentenceFrames);
}

TEST_F(ViewerTest, SpeedPressesCompoundOnWhatPlaysAndNormalSpeedSparesIt)
{
    view.clickRegion(2);
    const AudioHandle first = playback.channel();
    float frequency = 0;
    playback.changeSpeed(1.1f);
    playback.changeSpeed(1.1f);
    ASSERT_TRUE(engine.getAttribute(first, AudioAttribute::Frequency, frequency));
    // The playing channel is expected at 44100 × 1.1 × 1.21 ≈ 58697 Hz after two presses.
    EXPECT_NEAR(frequency, 44100 * 1.1 * 1.21, 1);

    view.clickRegion(3);
    ASSERT_TRUE(engine.getAttribute(playback.channel(), AudioAttribute::Frequency, frequency));
    // A sentence started after the presses begins at the stored factor 1.21: 44100 × 1.21 = 53361
    // Hz.
    EXPECT_NEAR(frequency, 44100 * 1.21, 1);

    playback.normalSpeed();
    ASSERT_TRUE(engine.getAttribute(playback.channel(), AudioAttribute::Frequency, frequency));
    EXPECT_NEAR(frequency, 44100 * 1.21, 1) << "the playing sentence keeps its speed";
    // The word started after normalSpeed plays at the base 44100 Hz.
    view.clickRegion(6);
    ASSERT_TRUE(engine.getAttribute(playback.channel(), AudioAttribute::Frequency, frequency));
    EXPECT_NEAR(frequency, 44100, 1);
}

TEST_F(ViewerTest, PauseResumeAndStopActOnTheChannel)
{
    playback.stop(); // no channel yet: nothing happens
    // This togglePause also runs with no channel yet.
    playback.togglePause();
    view.clickRegion(2);
    // The first toggle after a click pauses the sentence.
    playback.togglePause();
    EXPECT_EQ(engine.isActive(playback.channel()), ChannelPaused);
    playback.pause();
    EXPECT_EQ(engine.isActive(playback.channel()), ChannelPaused);
    playback.resume();
    EXPECT_EQ(engine.isActive(playback.channel()), ChannelPlaying);
    playback.stop();
    EXPECT_EQ(engine.isActive(playback.channel()), ChannelStopped);
}

TEST_F(ViewerTest, NoteBoxesAreSizedByTheNoteAndHiddenForOneCharacter)
{
    view.pointAt(2);
    ASSERT_TRUE(boxShown());
    // Six characters give a 150-pixel box. It sits 42 pixels above the region's top (300 − 42 =
    // 258), with its left edge on the region's left edge.
    EXPECT_EQ(view.lblTrans_chinese->geometry(), QRect(1000, 300 - 42, 150, 40));
    EXPECT_TRUE(view.frameVisible());
    EXPECT_FALSE(view.frameDotted());
    view.pointAt(3);
    // Seven characters give a box as wide as the 300-pixel region.
    EXPECT_EQ(view.lblTrans_chinese->width(), 300);
    view.pointAt(4);
    // One character shows no box, but the frame still marks the region.
    EXPECT_FALSE(boxShown());
    EXPECT_TRUE(view.frameVisible());
    view.pointAway();
    EXPECT_FALSE(view.frameVisible());
}

TEST_F(ViewerTest, TheTranslationSwitchLeavesOnlyTheDottedFrame)
{
    view.pointAt(5);
    EXPECT_TRUE(view.frameDotted());
    EXPECT_TRUE(boxShown());
    EXPECT_EQ(view.lblTrans_chinese->text(), u"好"_s);
    // toggleTranslation returns false here, and translations are then off. Region 5 shows only its
    // dotted frame.
    EXPECT_FALSE(view.toggleTranslation());
    view.pointAt(5);
    EXPECT_TRUE(view.frameDotted());
    EXPECT_FALSE(boxShown());
    view.pointAt(2);
    EXPECT_TRUE(boxShown()) << "note boxes do not follow the switch";
}

TEST_F(ViewerTest, ExplanationsOpenInThePanelWithLineBreaks)
{
    view.pointAt(8);
    // An explanation region shows a fixed prompt instead of its text.
    EXPECT_EQ(view.lblTrans_chinese->text(), u"点击查看解读"_s);
    // The prompt box is 180×40, 42 pixels above the region.
    EXPECT_EQ(view.lblTrans_chinese->geometry(), QRect(80, 96 - 42, 180, 40));
    view.clickRegion(8);
    ASSERT_TRUE(view.pnl_info->isVisibleTo(&view));
    // Each #13 becomes a line break, and the text starts with two full-width spaces.
    EXPECT_EQ(view.pnl_info->txtinfo->toPlainText(), u"　　a\nb"_s);
    // The panel opens just below the region (96 + 40), with the region's x and a size of 448×260.
    EXPECT_EQ(view.pnl_info->geometry(), QRect(80, 96 + 40, 448, 260));
    // Loading a spread hides it.
    view.spreadLoaded(model.viewSize());
    EXPECT_FALSE(view.pnl_info->isVisibleTo(&view));
}

TEST_F(ViewerTest, HintFontSizeStopsAtItsLimitsWithAMessage)
{
    while (view.hintFontSize() < 60)
        view.hintFontLarger();
    EXPECT_TRUE(dialogs.boxes.isEmpty());
    // One step past 60 shows a single message box and leaves the size at 60.
    view.hintFontLarger();
    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_EQ(dialogs.boxes[0].caption, u"字体大小说明！"_s);
    EXPECT_EQ(dialogs.boxes[0].text, u"您调的字体大小已经非常大了。\r\r不能再大了噢！"_s);
    EXPECT_EQ(view.hintFontSize(), 60);
    view.hintFontDefault();
    // The default is the 14 points the view was built with.
    EXPECT_EQ(view.lblTrans_chinese->font().pointSize(), 14);
    while (view.hintFontSize() > 6)
        view.hintFontSmaller();
    // One step below 6 shows the second message and leaves the size at 6.
    view.hintFontSmaller();
    ASSERT_EQ(dialogs.boxes.size(), 2);
    EXPECT_EQ(dialogs.boxes[1].text, u"当前提示的字体大小已经非常小了。\r\r不能再小了噢！"_s);
    EXPECT_EQ(view.hintFontSize(), 6);
}

/// Sends a mouse event to `widget` as the window system would.
void sendMouse(QWidget &widget, QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::NoButton,
    Qt::MouseButtons buttons = Qt::NoButton)
{
    // Both the local and the global position are filled in, since a handler may read either one.
    QMouseEvent event(type, QPointF(pos), QPointF(widget.mapToGlobal(pos)), button, buttons, Qt::NoModifier);
    // sendEvent delivers synchronously, so the effect can be checked on the next line.
    QApplication::sendEvent(&widget, &event);
}

void clickAt(QWidget &widget, QPoint pos)
{
    sendMouse(widget, QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton);
    sendMouse(widget, QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton);
}

TEST_F(ViewerTest, ThePointerFindsTheTopmostRegionAndClicksIt)
{
    view.show();
    // (1100,320) lies inside region 2, which spans 1000–1300 across and 300–340 down.
    sendMouse(view, QEvent::MouseMove, QPoint(1100, 320));
    EXPECT_EQ(view.pointedRegion(), 2);
    EXPECT_EQ(view.frameRect(), QRect(1000, 300, 300, 40));
    sendMouse(view, QEvent::MouseMove, QPoint(800, 1000));
    EXPECT_EQ(view.pointedRegion(), 0);
    EXPECT_FALSE(view.frameVisible());

    // (1250,720) lies inside word region 6 (1210–1360, 702–752). A word starts a channel but no
    // watch.
    clickAt(view, QPoint(1250, 720)); // the word
    EXPECT_NE(playback.channel(), 0u);
    EXPECT_FALSE(playback.watching());
    // (100,110) lies inside explanation region 8 (80–340, 96–136).
    clickAt(view, QPoint(100, 110)); // the explanation
    EXPECT_TRUE(view.pnl_info->isVisibleTo(&view));
    clickAt(view, QPoint(800, 1000)); // the bare page
    EXPECT_FALSE(view.pnl_info->isVisibleTo(&view));

    clickAt(view, QPoint(1100, 320));
    ASSERT_TRUE(playback.watching());
    // Double-clicks on the bare page pause and then resume the playing sentence.
    sendMouse(view, QEvent::MouseButtonDblClick, QPoint(800, 1000), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(engine.isActive(playback.channel()), ChannelPaused);
    sendMouse(view, QEvent::MouseButtonDblClick, QPoint(800, 1000), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(engine.isActive(playback.channel()), ChannelPlaying);
}

TEST_F(ViewerTest, ThePictureIsDraggedOnlyWhileScrollBarsShow)
{
    view.show();
    QSignalSpy spy(&view, &SpreadView::dragged);
    sendMouse(view, QEvent::MouseButtonPress, QPoint(800, 1000), Qt::LeftButton, Qt::LeftButton);
    sendMouse(view, QEvent::MouseMove, QPoint(780, 990), Qt::NoButton, Qt::LeftButton);
    sendMouse(view, QEvent::MouseButtonRelease, QPoint(780, 990), Qt::LeftButton, Qt::NoButton);
    // With dragging off, a press and move emit nothing.
    EXPECT_EQ(spy.count(), 0);
    view.setDragEnabled(true);
    sendMouse(view, QEvent::MouseButtonPress, QPoint(800, 1000), Qt::LeftButton, Qt::LeftButton);
    sendMouse(view, QEvent::MouseMove, QPoint(780, 990), Qt::NoButton, Qt::LeftButton);
    ASSERT_EQ(spy.count(), 1);
    // The signal carries the move from the press point: (780 − 800, 990 − 1000) = (−20, −10).
    EXPECT_EQ(spy[0][0].toPoint(), QPoint(-20, -10));
}

TEST(HintGeometry, TheTranslationBoxMovesBesideOrBelowNearTheTop)
{
    const QRect picture(0, 0, 1600, 1134);
    const QSize text(100, 30);
    const struct {
        QRect region;
        QRect box;
    } cases[] = {
        { QRect(700, 300, 200, 40), QRect(745, 244, 110, 50) }, // above, centred
        { QRect(100, 10, 200, 40), QRect(320, 5, 110, 50) }, // right of a left-half region
        { QRect(1300, 10, 200, 40), QRect(1170, 5, 110, 50) }, // left of a right-half region
        { QRect(700, 10, 200, 40), QRect(745, 60, 110, 50) }, // below, over the middle
        { QRect(-50, 300, 60, 40), QRect(0, 244, 110, 50) }, // kept inside the picture
    };
    // A 100×30 text gives a 110×50 box. In the first case it is centred on x = 800 (800 − 55 =
    // 745) and sits at 300 − 56 = 244. Near the top, it goes to 100 + 200 + 20 = 320 for a
    // left-half region and to 1300 − 20 − 110 = 1170 for a right-half one. Over the middle it goes
    // below, at 10 + 40 + 10 = 60.
    for (const auto &c : cases)
        EXPECT_EQ(translationBoxRect(c.region, text, picture), c.box);

    // Wider texts take two or three lines.
    const QRect region(700, 600, 200, 40);
    // Text 900 wide gives 465×80 and 1200 gives 620×80, both two lines tall. Text 1700 wide gives
    // 586×110, three lines.
    EXPECT_EQ(translationBoxRect(region, QSize(900, 30), picture).size(), QSize(465, 80));
    EXPECT_EQ(translationBoxRect(region, QSize(1200, 30), picture).size(), QSize(620, 80));
    EXPECT_EQ(translationBoxRect(region, QSize(1700, 30), picture).size(), QSize(586, 110));
}

TEST_F(ViewerTest, HintBoxesHoldTheirTextAndLeaveTheLinesAroundFree)
{
    // Three lines stacked as the content build prints them; the middle one
    // has a note of two lines, one of them wider than a 300-pixel box.
    const QList<QRect> lines { QRect(900, 300, 560, 46), QRect(900, 360, 560, 46), QRect(900, 420, 560, 46) };
    fixture.writeRegions(u"Unit 1"_s,
        { u"｛4-5,900,300,560,46,3｝Here you are.[0:00.5,0:01]＠给你。"_s,
            u"｛4-5,900,360,560,46,2｝I'd like some juice, please.[0:01,0:02]＠请给我一些果汁。#13 想要某物时说 I'd like ..., please."_s,
            u"｛4-5,900,420,560,46,3｝Thank you.[0:02,0:03]＠谢谢。"_s });
    // Reselecting loads the new Unit 1 file, and spreadLoaded then relays out the hints.
    ASSERT_EQ(model.selectCell(3, 0), PageModel::Selection::Selected);
    ASSERT_EQ(model.regions().size(), 4); // the previous unit's line comes first
    view.spreadLoaded(model.viewSize());
    QLabel *box = view.lblTrans_chinese;
    for (int points : { 14, 30 }) {
        while (view.hintFontSize() < points)
            view.hintFontLarger();
        for (int number : { 2, 3, 4 }) {
            SCOPED_TRACE(testing::Message() << points << " points, region " << number);
            view.pointAt(number);
            ASSERT_TRUE(boxShown());
            const QRect shown = box->geometry();
            EXPECT_TRUE(model.pictureRect().contains(shown));
            for (const QRect &line : lines)
                EXPECT_FALSE(shown.intersects(line)) << "covers a line at " << line.y();
            // The whole text, wrapped as the label wraps it, inside the padding.
            const int margin = box->margin();
            // The text area is the contents rect minus the label's margin on each side.
            const QRect inner = box->contentsRect().adjusted(margin, margin, -margin, -margin);
            const QRect text
                = box->fontMetrics().boundingRect(inner, Qt::AlignCenter | Qt::TextWordWrap, box->text());
            EXPECT_TRUE(inner.contains(text)) << "text " << text.width() << "x" << text.height() << " in "
                                              << inner.width() << "x" << inner.height();
            // The box is at least as tall as the label needs at its width.
            EXPECT_LE(box->heightForWidth(shown.width()), shown.height());
        }
    }
    view.pointAt(3);
    // The #13 in the note becomes a newline in the box.
    EXPECT_EQ(box->text(), u"请给我一些果汁。\n想要某物时说 I'd like ..., please."_s);
    EXPECT_GE(box->width(), 300) << "the least size stays";
}

// A larger hint font makes the hint boxes larger with it: at every size a
// box stays on the spread and holds its whole text.
TEST_F(ViewerTest, HintBoxesGrowWithTheHintFontAndStayOnTheSpread)
{
    fixture.writeRegions(u"Unit 1"_s,
        { u"｛4-5,72,512,397,61,3｝Look at my school bag![0:00.5,0:01]＠看我的书包！"_s,
            u"｛4-5,870,62,140,170,3｝bag＠书包"_s,
            u"｛4-5,900,900,560,46,3｝Put your book in your bag.[0:01,0:02]＠把你的书放进书包里。"_s,
            u"｛4-5,102,30,261,61,2｝I have a pencil.[0:02,0:03]＠我有一支铅笔。#13 告诉别人自己有某物时说 I have ..."_s,
            u"｛4-5,870,252,168,56,4｝Tips＠Me too! 意思是“我也是！”"_s });
    model.setViewSize(QSize(1067, 695)); // the spread of a 1366 × 768 screen
    // The fit must run again after the view size changes, before the spread is selected.
    model.fit();
    ASSERT_EQ(model.selectCell(3, 0), PageModel::Selection::Selected);
    view.spreadLoaded(model.viewSize());
    QLabel *box = view.lblTrans_chinese;
    // Sizes step up to 60, the largest hintFontLarger allows.
    for (int points : { 14, 30, 45, 60 }) {
        while (view.hintFontSize() < points)
            view.hintFontLarger();
        for (int number : { 2, 3, 4, 5, 6 }) {
            SCOPED_TRACE(testing::Message() << points << " points, region " << number);
            view.pointAt(number);
            ASSERT_TRUE(boxShown());
            const QRect shown = box->geometry();
            EXPECT_TRUE(model.pictureRect().contains(shown))
                << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height();
            EXPECT_LE(box->heightForWidth(shown.width()), shown.height());
            // No word is broken across lines.
            const int margin = box->margin();
            const QRect inner = box->contentsRect().adjusted(margin, margin, -margin, -margin);
            // If any single word were wider than the inner width, the wrapped bounding rect would
            // be wider too.
            EXPECT_LE(box->fontMetrics()
                          .boundingRect(inner, Qt::AlignCenter | Qt::TextWordWrap, box->text())
                          .width(),
                inner.width());
        }
    }
}

TEST(HintGeometry, ABoxAvoidsItsLineAndItsNeighboursAsRoomAllows)
{
    const QRect top(100, 300, 500, 46);
    const QRect middle(100, 360, 500, 46);
    const QRect bottom(100, 420, 500, 46);
    const QRect page(0, 0, 1600, 1134);
    const struct {
        QRect region;
        QList<QRect> others;
        QRect area;
        QRect preferred;
        QRect box;
    } cases[] = {
        // Room above the top line: where it was meant to go.
        { top, { middle, bottom }, page, QRect(250, 244, 200, 50), QRect(250, 244, 200, 50) },
        // Above and below the middle line lie its neighbours: above the upper one.
        { middle, { top, bottom }, page, QRect(250, 304, 200, 50), QRect(250, 244, 200, 50) },
        // No room above that: below the lower neighbour.
        { middle, { top, bottom }, QRect(0, 280, 1600, 854), QRect(250, 304, 200, 50),
            QRect(250, 472, 200, 50) },
        // No room above or below: beside the line.
        { middle, { top, bottom }, QRect(0, 290, 1600, 190), QRect(250, 304, 200, 50),
            QRect(620, 358, 200, 50) },
        // No room anywhere: as it was meant.
        { middle, { top, bottom }, QRect(0, 290, 700, 190), QRect(250, 304, 200, 50),
            QRect(250, 304, 200, 50) },
    };
    // The expected boxes keep a 6-pixel gap. Above the top neighbour the box sits at 300 − 56 =
    // 244. Below the bottom one it sits at 420 + 46 + 6 = 472. Beside the line it sits at 100 +
    // 500 + 20 = 620 and is centred on it: 360 + 23 − 25 = 358.
    for (const auto &c : cases)
        EXPECT_EQ(clearOfNeighbours(c.preferred, c.region, c.others, c.area, true), c.box);
    // A line beside the region is no neighbour; the nearest above and below are.
    EXPECT_EQ(neighbourLines(middle, { QRect(700, 360, 100, 46), top, QRect(100, 100, 500, 46), bottom }),
        (QList<QRect> { top, bottom }));
}

TEST(HintGeometry, PromptAndPanelMoveWhereThereIsRoom)
{
    // The prompt sits beside the region: 80 + 260 + 4 = 344.
    EXPECT_EQ(explanationPromptRect(QRect(80, 20, 260, 40)), QRect(344, 20, 180, 40));
    EXPECT_EQ(explanationPanelRect(QRect(600, 100, 100, 40), 1134), QRect(137, 100, 448, 260));
    // Near the bottom edge of 1134 the panel rises to end at the region's top: 1000 − 260 = 740.
    EXPECT_EQ(explanationPanelRect(QRect(600, 1000, 100, 40), 1134), QRect(600, 740, 448, 260));
    // The default hint size grows with the screen width: 1024 gives 12, 1920 gives 15 and 2560
    // gives 17.
    EXPECT_EQ(defaultHintSize(1024), 12);
    EXPECT_EQ(defaultHintSize(1920), 15);
    EXPECT_EQ(defaultHintSize(2560), 17);
}

TEST(ExplanationPanel, AScrollBarFromElevenLines)
{
    ExplanationPanel panel;
    const auto lines = [](int n) {
        QStringList l;
        for (int i = 0; i < n; ++i)
            l.append(u"line"_s);
        // Lines are joined with the same #13 separator the region files use.
        return l.join(u"#13 "_s);
    };
    panel.showExplanation(lines(10), QRect(0, 0, 448, 260));
    // Ten lines fit in the panel. Twelve lines need a vertical scroll bar.
    EXPECT_EQ(panel.txtinfo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    panel.showExplanation(lines(12), QRect(0, 0, 448, 260));
    EXPECT_EQ(panel.txtinfo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

TEST(ExplanationPanel, DraggedByItsTitleAndClosedByItsCross)
{
    QWidget page;
    page.resize(1200, 900);
    ExplanationPanel *panel = new ExplanationPanel(&page);
    page.show();
    panel->showExplanation(u"text"_s, QRect(100, 100, 448, 260));
    const QPoint grip = panel->Panel8->mapTo(&page, QPoint(5, 5));
    sendMouse(*panel->Panel8, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
    QMouseEvent move(QEvent::MouseMove, QPointF(45, 25), QPointF(page.mapToGlobal(grip + QPoint(40, 20))),
        Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(panel->Panel8, &move);
    sendMouse(*panel->Panel8, QEvent::MouseButtonRelease, QPoint(45, 25), Qt::LeftButton, Qt::NoButton);
    // Dragging the title by (40,20) moves the panel from (100,100) to (140,120).
    EXPECT_EQ(panel->pos(), QPoint(140, 120));

    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(panel->Label2->mapToGlobal(QPoint(2, 2))));
    QApplication::sendEvent(panel->Label2, &enter);
    // Entering the cross turns it red.
    EXPECT_TRUE(panel->Label2->styleSheet().contains(u"red"_s));
    clickAt(*panel->Label2, QPoint(2, 2));
    EXPECT_FALSE(panel->isVisible());
}

/// The contrast ratio of two colours (1 to 21), as readability guides count it.
double contrast(const QColor &a, const QColor &b)
{
    const auto luminance = [](const QColor &c) {
        const auto channel
            = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        // Linearises each sRGB channel, then weights green most and blue least.
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // 0.05 is added to both sides. White on black gives (1 + 0.05) / (0 + 0.05) = 21, and equal
    // colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The cross's hint "关闭本窗口" shows while the cross is red: the title
// bar's colours must not reach the hint box.
TEST(ExplanationPanel, TheCrossHintStaysReadable)
{
    QWidget page;
    page.resize(1200, 900);
    ExplanationPanel *panel = new ExplanationPanel(&page);
    page.show();
    panel->showExplanation(u"text"_s, QRect(100, 100, 448, 260));
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(panel->Label2->mapToGlobal(QPoint(2, 2))));
    QApplication::sendEvent(panel->Label2, &enter);

    QToolTip::showText(panel->Label2->mapToGlobal(QPoint(2, 2)), panel->Label2->toolTip(), panel->Label2);
    QLabel *hint = nullptr;
    // The shown tooltip appears as a visible top-level widget named qtooltip_label.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == u"qtooltip_label"_s && w->isVisible())
            hint = qobject_cast<QLabel *>(w);
    ASSERT_NE(hint, nullptr);
    // Polishing applies the style before the palette is read.
    hint->ensurePolished();
    const QPalette palette = hint->palette();
    const double ratio
        = contrast(palette.color(hint->foregroundRole()), palette.color(hint->backgroundRole()));
    QToolTip::hideText();
    // 4.5 is the usual least ratio for readable normal-size text.
    EXPECT_GE(ratio, 4.5) << palette.color(hint->foregroundRole()).name().toStdString() << " on "
                          << palette.color(hint->backgroundRole()).name().toStdString();
}

} // namespace
