// Point-reading over the test textbook (built by the CTest fixture
// "textbook"); skipped when it has not been built.
#include "content/settings.h"
#include "reading/sentenceplayback.h"
#include "reading/spreadview.h"
#include "reading/tfrm_lessonclick.h"
#include "scripteddialogs.h"
#include "sound/audioengine.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace qb;

namespace
{

// Each case opens Tfrm_LessonClick over the built PQ textbook, with a null audio backend, scripted
// dialogs and a 1920×1080 screen.
class DemoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // QB_BINARY_DIR comes from the build. When SetPQ.ini is missing the case is skipped, not
        // failed.
        const QString folder = QStringLiteral(QB_BINARY_DIR "/textbook");
        if (!QFileInfo(folder + u"/Data/systxt/SetPQ.ini"_s).isFile())
            GTEST_SKIP() << "the test textbook has not been built";
        ASSERT_TRUE(engine.init());
        const ContentRoot root(folder);
        const SettingsLoad load = loadEditionSettings(root, u"PQ"_s);
        ASSERT_EQ(load.error, SettingsError::None);
        ReadingContext context;
        context.root = root;
        context.settings = load.settings;
        // sharedStream is a fixture member, so it outlives the window that TearDown closes.
        context.SharedStream = &sharedStream;
        context.screen = QRect(0, 0, 1920, 1080);
        window = new Tfrm_LessonClick(context, engine, dialogs);
        window->show();
    }

    void TearDown() override
    {
        if (window)
            window->close();
        // Runs pending deferred deletions so that a window deleted on close is gone before the
        // next case; the QPointer then reads null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    /// Follows the contents link to `target`.
    void followContentsLink(const QString &target)
    {
        // Clicks the first GoToPage region whose value is the target page label, and fails the
        // case if there is none.
        for (const Region &region : window->model().regions())
            if (region.action == ClickAction::GoToPage && region.value == target) {
                window->imgshow->clickRegion(region.number);
                return;
            }
        FAIL() << "no link to " << target.toStdString();
    }

    // Returns the first region whose value starts with the prefix, such as a time stamp like
    // "[0:06.85,", or null.
    const Region *regionWithValue(const QString &start) const
    {
        for (const Region &region : window->model().regions())
            if (region.value.startsWith(start))
                return &region;
        return nullptr;
    }

    /// Runs the null device in 10 ms steps, firing the watch timer by hand.
    int runWatch()
    {
        // 441 frames at 44.1 kHz make 10 ms, so a 2.8 s sentence takes about 280 ticks; the
        // 5000-tick cap ends the loop if watching never stops.
        int ticks = 0;
        while (window->playback().watching() && ticks < 5000) {
            engine.advance(441);
            window->playback().watchTick();
            ++ticks;
        }
        return ticks;
    }

    AudioEngine engine { AudioEngine::Backend::Null };
    test::ScriptedDialogs dialogs;
    QByteArray sharedStream;
    QPointer<Tfrm_LessonClick> window;
};

TEST_F(DemoTest, ASharedSpreadPlaysEachPageFromItsOwnUnit)
{
    EXPECT_EQ(window->lbl_book->text(), u"《三年级上册》▼"_s);
    followContentsLink(u"14-15"_s);
    EXPECT_EQ(window->model().pageLabel(), u"14-15"_s);
    EXPECT_EQ(window->model().currentUnit(), u"Previous on first spread"_s);
    EXPECT_EQ(window->model().previousUnit(), u"Before shared"_s);
    ASSERT_FALSE(window->model().regions().isEmpty());
    EXPECT_EQ(window->model().regions().first().source, RegionSource::PreviousUnit);

    const Region *left = regionWithValue(u"[0:06.85,"_s);
    const Region *right = regionWithValue(u"[0:02.44,"_s);
    ASSERT_TRUE(left && right);
    EXPECT_TRUE(window->model().recordingFor(*left).endsWith(u"/Before shared.mp3"_s));
    EXPECT_TRUE(window->model().recordingFor(*right).endsWith(u"/Previous on first spread.mp3"_s));

    // "Goodbye, sun." lasts 2.8 s; read three times it takes three times as long.
    window->findChild<QAction *>(u"mnu_fudu_3"_s)->trigger();
    window->imgshow->clickRegion(left->number);
    ASSERT_TRUE(window->playback().watching());
    const int ticks = runWatch();
    // With mnu_fudu_3 the sentence plays three times, so the bounds of 3 × 275 and 3 × 290 ticks
    // leave room around the 2.8 s length.
    EXPECT_GE(ticks, 3 * 275);
    EXPECT_LE(ticks, 3 * 290);
    EXPECT_EQ(engine.isActive(window->playback().channel()), ChannelStopped);
}

TEST_F(DemoTest, ACrowdedSpreadShowsTheFirst320Regions)
{
    followContentsLink(u"10-11"_s);
    EXPECT_EQ(window->model().currentUnit(), u"Crowded spread"_s);
    // The model keeps at most MaxSpreadRegions regions and counts the rest in overCap.
    EXPECT_EQ(window->model().regions().size(), MaxSpreadRegions);
    EXPECT_GT(window->model().spread().overCap, 0);
}

} // namespace
