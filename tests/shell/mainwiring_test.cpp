// The main window as host of the movies and the dictation panel: commands
// sent by clicks in a fixture movie, and the real dictation panel in its place.
#include "dictation/dictationpanel.h"
#include "dictation/dictationwindows.h"
#include "dictation/tfrm_wnnx_list.h"
#include "movies/moviehost.h"
#include "movies/player/movieplayer.h"
#include "shell/offscreen.h"
#include "shellfixture.h"

#include <QComboBox>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace
{

/// A stand-in for a window of a later subsystem, recording how it was made.
struct MadeWindows {
    // Names of the windows the factories built, in the order they were built; parents holds the
    // parent each one got, at the same index.
    QStringList made;
    QList<QWidget *> parents;

    // The closure captures this, so the MadeWindows must outlive every call. Each call makes a
    // fresh QWidget under the given parent, named after the window, so a test can find it among
    // the top-level widgets or through the registry.
    qb::WindowFactory factory(const QString &name)
    {
        return [this, name](qb::Session &, qb::Services &, const qb::OpenArgs &, QWidget *parent) {
            made << name;
            parents << parent;
            auto *window = new QWidget(parent);
            window->setObjectName(name);
            return window;
        };
    }
};

// Reads the loaded movie root's properties, and gives an empty string when no movie is loaded.
struct WiringFixture : qb::test::MainFixture {
    QString movieLog() const
    {
        // The log is built by the fixture movie's callFrame, gotoFrame, play and stop functions,
        // for example "call1(ruler);play;".
        return main->flashbg->movieRoot() ? main->flashbg->movieRoot()->property("log").toString()
                                          : QString();
    }
    QString movieWord() const
    {
        return main->flashbg->movieRoot() ? main->flashbg->movieRoot()->property("str_word").toString()
                                          : QString();
    }
};

} // namespace

// Point reading comes from btntwdd as a top-level window and hides the main window, while btnwbdd
// embeds the lesson text into pnl_rszc over the welcome and mode panels.
TEST_F(WiringFixture, LessonMenuCommandsOpenPointReadingAndEmbedLessonText)
{
    MadeWindows windows;
    qb::WindowFactories shell;
    shell.add(qb::WindowId::PointReading, windows.factory(u"pointReading"_s));
    shell.add(qb::WindowId::LessonText, windows.factory(u"lessonText"_s));
    start(u"PQ"_s, shell);
    showWindow();
    ASSERT_EQ(moviePlayed(), u"kwxx.dat"_s);

    clickMovie(u"btntwdd"_s);
    ASSERT_EQ(windows.made, QStringList { u"pointReading"_s });
    // A null parent makes point reading a top-level window, which is why it is looked up among the
    // top-level widgets.
    EXPECT_EQ(windows.parents[0], nullptr);
    QWidget *pointReading = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == u"pointReading"_s)
            pointReading = w;
    ASSERT_NE(pointReading, nullptr);
    EXPECT_TRUE(pointReading->isVisible());
    EXPECT_TRUE(pointReading->testAttribute(Qt::WA_DeleteOnClose));
    // While point reading is shown, the main window is moved out of sight instead of being hidden.
    EXPECT_TRUE(qb::IsOffScreen(main.get()));
    // Closing point-reading brings the main window back and destroys the window.
    pointReading->close();
    EXPECT_FALSE(qb::IsOffScreen(main.get()));
    // The main window must be exposed again before the next clickMovie, or the click would not
    // reach the movie.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));

    clickMovie(u"btnwbdd"_s);
    ASSERT_EQ(windows.made.size(), 2);
    EXPECT_EQ(windows.parents[1], main->pnl_rszc);
    QWidget *lessonText = main->registry().window(qb::WindowId::LessonText);
    ASSERT_NE(lessonText, nullptr);
    EXPECT_FALSE(lessonText->isHidden());
    // The embedded window fills the whole host panel.
    EXPECT_EQ(lessonText->geometry(), main->pnl_rszc->rect());
    EXPECT_TRUE(main->pnlrszc->isHidden());
    EXPECT_TRUE(main->pnl_info->isHidden());
    EXPECT_TRUE(main->TB_kwxx->isChecked());
    // No message box came up anywhere along the way.
    EXPECT_TRUE(dialogs.boxes.isEmpty());
}

// The browse mode runs on tim_word1. Its first interval is 50 ms, and after one step it becomes
// 11000 ms; the progress bar counts the unit's words.
TEST_F(WiringFixture, BrowseStartsFromTheWordStudyMenuAndStopsWithTheMode)
{
    start();
    showWindow();
    main->tb_wordStudy->click();
    ASSERT_EQ(moviePlayed(), u"sysdcxx.dat"_s);

    clickMovie(u"study_liulan"_s);
    EXPECT_EQ(moviePlayed(), u"regll.txt"_s);
    EXPECT_TRUE(main->tim_word1.isActive());
    EXPECT_EQ(main->tim_word1.interval(), 50);
    EXPECT_FALSE(main->pro_word->isHidden());
    // Unit 1 has three words in the fixture's word book (lesson101_1 to lesson101_3), so the bar
    // runs from 0 to 3.
    EXPECT_EQ(main->pro_word->maximum(), 3);
    // The progress bar is laid on the status bar's row.
    EXPECT_EQ(main->pro_word->y(), main->sb_state->y());
    EXPECT_EQ(
        main->pro_word->toolTip(), u"学习内容：【人教版PEP→【Unit 1 Hello】】，当前是第1个，字词总量：3"_s);

    // The browse step, fired here instead of waited for.
    main->host()->tim_word1Timer();
    // The first word is ruler. The log shows that str_word was already set when frame 1 was
    // called, and that play followed.
    EXPECT_EQ(movieWord(), u"ruler"_s);
    EXPECT_TRUE(movieLog().contains(u"call1(ruler);play;"_s)) << movieLog().toStdString();
    EXPECT_EQ(main->pro_word->value(), 1);
    EXPECT_EQ(main->tim_word1.interval(), 11000);

    clickMovie(u"chkquick"_s);
    EXPECT_EQ(main->globals().QuickMode, u"1"_s);

    // A new unit re-runs word study: back to its menu, browsing stopped.
    select(0, 0, 1);
    EXPECT_EQ(moviePlayed(), u"sysdcxx.dat"_s);
    EXPECT_FALSE(main->tim_word1.isActive());
    EXPECT_TRUE(main->pro_word->isHidden());

    clickMovie(u"study_liulan"_s);
    ASSERT_TRUE(main->tim_word1.isActive());
    clickMovie(u"btn_study_exit"_s);
    EXPECT_EQ(moviePlayed(), u"sysdcxx.dat"_s);
    EXPECT_FALSE(main->tim_word1.isActive());
    EXPECT_TRUE(main->pro_word->isHidden());
    EXPECT_TRUE(main->tb_wordStudy->isChecked());

    // The host's sounds go to the audio engine's play.
    main->host()->handleCommand(u"btnright"_s, u"tingyinlianxi"_s);
    ASSERT_EQ(played.size(), 1);
    EXPECT_TRUE(played[0].contains(u"Data/sndsoft/right_"_s)) << played[0].toStdString();
    EXPECT_TRUE(main->host()->tim_word_lessonchoice.isActive());
    main->TB_kwxx->click();
    // Changing mode also stops the host's lesson-choice timer.
    EXPECT_FALSE(main->host()->tim_word_lessonchoice.isActive());
    EXPECT_TRUE(dialogs.boxes.isEmpty());
}

// Word detail is embedded into pnl_rszc. No factory is registered for spelling, so study_pinxie
// builds nothing and leaves the menu movie and its panel as they were.
TEST_F(WiringFixture, WordDetailEmbedsOverTheMenuAndAMissingSpellingWindowOpensNothing)
{
    MadeWindows windows;
    qb::WindowFactories shell;
    shell.add(qb::WindowId::WordDetail, windows.factory(u"wordDetail"_s));
    start(u"PQ"_s, shell);
    showWindow();
    main->tb_wordStudy->click();
    clickMovie(u"study_xiangjie"_s);
    ASSERT_EQ(windows.made, QStringList { u"wordDetail"_s });
    EXPECT_EQ(windows.parents[0], main->pnl_rszc);
    // A QPointer turns null once the widget is destroyed, which the test relies on below.
    QPointer<QWidget> wordDetail = main->registry().window(qb::WindowId::WordDetail);
    ASSERT_NE(wordDetail, nullptr);
    EXPECT_FALSE(wordDetail->isHidden());

    main->tb_word_practice->click();
    // Flushes the queued deleteLater calls, so that a closed window is really gone before the
    // check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Made anew at each request, so closing it frees it.
    EXPECT_TRUE(wordDetail.isNull());
    EXPECT_EQ(moviePlayed(), u"sysdclx.dat"_s);
    clickMovie(u"study_pinxie"_s);
    // The count is still 1: no spelling window was made.
    EXPECT_EQ(windows.made.size(), 1);
    EXPECT_FALSE(main->pnlrszc->isHidden());
    EXPECT_EQ(moviePlayed(), u"sysdclx.dat"_s);
}

// The dictation button shows the real DictationPanel. Its start screen shows the two start
// buttons, and the main window's pointers refer to the panel's own widgets.
TEST_F(WiringFixture, TheDictationButtonShowsTheRealPanelsStartScreen)
{
    start();
    main->TB_listenAndWrite->click();
    qb::DictationPanel *panel = main->pnl_wnnx;
    EXPECT_FALSE(panel->isHidden());
    EXPECT_TRUE(panel->btn_wnnx1->isVisibleTo(main.get()));
    EXPECT_TRUE(panel->btnonpc->isVisibleTo(main.get()));
    EXPECT_FALSE(panel->pnl_wnnx_main->isVisibleTo(main.get()));
    EXPECT_EQ(main->pnl_wnnx_main, panel->pnl_wnnx_main);
    EXPECT_EQ(main->pnlpcword, panel->pnlpcword);

    // A typed dictation runs; another mode stops it and both of its timers.
    panel->btnonpc->click();
    EXPECT_TRUE(panel->pnlpcword->isVisibleTo(main.get()));
    EXPECT_TRUE(panel->tim_tx.isActive());
    EXPECT_TRUE(panel->tim_left.isActive());
    main->TB_kwxx->click();
    EXPECT_TRUE(panel->isHidden());
    EXPECT_FALSE(panel->tim_tx.isActive());
    EXPECT_FALSE(panel->tim_left.isActive());
    main->TB_listenAndWrite->click();
    EXPECT_FALSE(panel->pnl_wnnx_main->isVisibleTo(main.get()));
    EXPECT_TRUE(panel->btn_wnnx1->isVisibleTo(main.get()));

    // The keyboard game's item ends a running dictation without asking.
    panel->btn_wnnx1->click();
    ASSERT_TRUE(panel->tim_tx.isActive());
    // Runs the keyboard game's menu handler directly.
    main->MenuItem1Click();
    EXPECT_FALSE(panel->tim_tx.isActive());
    EXPECT_FALSE(panel->pnl_wnnx_main->isVisibleTo(main.get()));
    EXPECT_TRUE(dialogs.boxes.isEmpty());

    // The panel's voice prompts follow "语音提示".
    ASSERT_TRUE(panel->voicePromptsOn);
    EXPECT_FALSE(panel->voicePromptsOn());
    main->N1->setChecked(true);
    EXPECT_TRUE(panel->voicePromptsOn());
}

// The dictation factories make the result window at start-up, and the panel hands its words to
// that window. Finishing the list clears the main window's movie area.
TEST_F(WiringFixture, AFinishedDictationFillsTheFactorysResultWindowAndClearsTheMovieArea)
{
    qb::WindowFactories shell;
    qb::addDictationWindows(shell);
    start(u"PQ"_s, shell);
    // Builds the registered windows now, so the result window exists before any dictation runs.
    main->createSecondaryWindows();
    QWidget *results = main->registry().window(qb::WindowId::DictationResults);
    ASSERT_NE(results, nullptr);
    qb::DictationPanel *panel = main->pnl_wnnx;
    EXPECT_EQ(panel->resultWindow(), results);

    main->TB_listenAndWrite->click();
    // The manual timing keeps tim_tx stopped, so the test advances the words itself with btnnext.
    const int manual = panel->cmb_timer->findText(u"手动"_s);
    ASSERT_GE(manual, 0);
    panel->cmb_timer->setCurrentIndex(manual);
    panel->btn_wnnx1->click();
    EXPECT_FALSE(panel->tim_tx.isActive());
    // Whatever another part left showing is cleared when the list comes up.
    main->pnl_info->show();
    main->pro_word->show();
    main->tim_word1.start();
    // Three clicks step through Unit 1's three words, which ends the dictation.
    for (int i = 0; i < 3; ++i)
        panel->btnnext->click();

    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_EQ(dialogs.boxes[0].caption, u"听写练习说明！"_s);
    EXPECT_TRUE(results->isVisible());
    // One row for each dictated word.
    EXPECT_EQ(static_cast<qb::Tfrm_wnnx_list *>(results)->lv_wordlist->rowCount(), 3);
    EXPECT_TRUE(main->pnl_info->isHidden());
    EXPECT_TRUE(main->pro_word->isHidden());
    EXPECT_TRUE(main->pnlrszc->isHidden());
    EXPECT_FALSE(main->tim_word1.isActive());
    // Closing the result window here keeps it from lingering into other tests.
    results->close();
}
