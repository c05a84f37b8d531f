/*
 * Tests the main window through MainFixture, which builds it from scripted content, services and
 * audio callbacks. create builds the window, start also chooses an edition, select loads a
 * catalogue node, and events records the start-up steps in order. ScriptedDialogs records every
 * message box and can answer questions, so guards and errors are checked by their text, caption
 * and icon. The tests cover start-up and shutdown order, edition loading and its failures, unit
 * loading, the mode buttons and their panels, the dictation guard, volume menus, voice prompts and
 * layout.
 */
#include "dictation/dictationpanel.h"
#include "movies/moviehost.h"
#include "movies/player/movieplayer.h"
#include "scripteddialogs.h"
#include "shell/tfrm_main.h"
#include "shellfixture.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using qb::BoxAnswer;
using qb::Tfrm_Main;

namespace
{

// Shared by the three word modes that refuse a unit with no words.
const QString NoWordsText
    = u"您当前选择的单元，对应的课本中不包含相应的单词内容！\r\r\r请选择其它单元进行相关单词的学习与训练！"_s;

using qb::test::MainFixture;

} // namespace

TEST_F(MainFixture, StartUpRunsInOrderAndLoadsNoWordsBeforeTheEditionIsChosen)
{
    create();
    // The recorder opens before the version check, and output opens last, once one catalogue top
    // item exists and the lesson button is checked.
    EXPECT_EQ(events, (QStringList { u"recorder"_s, u"version"_s, u"output:1:1"_s }));
    EXPECT_TRUE(dialogs.boxes.isEmpty());

    const qb::Session &g = main->globals();
    EXPECT_FALSE(g.RecordAvailable);
    EXPECT_TRUE(g.FirstLoad);
    // The URL root is the content path less its first character.
    EXPECT_EQ(g.UrlRoot, content.program.mid(1));
    EXPECT_EQ(main->windowTitle(), u"Quillbrook"_s);
    EXPECT_EQ(main->statusText(1), u"教材版本：《人民教育出版社(PEP版)》"_s);
    EXPECT_EQ(main->tv_mulu->topLevelItemCount(), 1);
    EXPECT_EQ(main->tv_mulu->currentItem(), node(0, 0, 0));
    EXPECT_TRUE(g.UnitEnglish.isEmpty());
    EXPECT_TRUE(main->TB_kwxx->isChecked());
    EXPECT_EQ(moviePlayed(), u"kwxx.dat"_s);
    EXPECT_EQ(choiceBook(), u"三年级上册"_s);
    // The edition choice comes from a one-shot 100 ms timer after start-up, so nothing is loaded
    // yet.
    EXPECT_TRUE(main->timer_banben.isActive());
    EXPECT_TRUE(main->timer_banben.isSingleShot());
    EXPECT_EQ(main->timer_banben.interval(), 100);
}

TEST_F(MainFixture, TheProgramOpensTheSoundDevicesAndSecondaryWindowsAfterTheFirstPaint)
{
    // With openAfterFirstPaint the sound devices open only after the window is first painted.
    qb::ShellAudio deferred = audio();
    deferred.openAfterFirstPaint = true;
    deferred.openRecorder = [this] {
        events << u"recorder"_s;
        return true;
    };
    deferred.openOutput = [this] {
        events << u"output:"_s + QString::number(main->tv_mulu->topLevelItemCount()) + u":"_s
                + QString::number(main->TB_kwxx->isChecked());
        return true;
    };
    main.reset(new qb::Tfrm_Main(qb::ContentRoot(content.program), services.services, deferred));
    main->showModal = [](QWidget *window) { window->show(); };
    // Stopped so that the edition dialog does not open during this test.
    main->timer_banben.stop();
    EXPECT_TRUE(events.isEmpty());
    EXPECT_EQ(main->frmjcsz(), nullptr);
    EXPECT_FALSE(main->globals().RecordAvailable);

    showWindow();
    // The first paint queues the opening step; processing events runs it.
    QCoreApplication::processEvents(); // the step queued by the first paint
    EXPECT_EQ(events, (QStringList { u"recorder"_s, u"version"_s, u"output:1:1"_s }));
    // The windows made at start saw the recorder.
    EXPECT_TRUE(main->globals().RecordAvailable);
    // The secondary windows are made after the recorder opened, so they see RecordAvailable as
    // true.
    EXPECT_NE(main->frmjcsz(), nullptr);
}
TEST_F(MainFixture, AWrongAudioVersionShowsOneErrorAndGoesOn)
{
    // Passing a library version that the check rejects yields one error box with an empty caption,
    // and start-up still finishes.
    create(0x02030000);
    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_EQ(dialogs.boxes[0].caption, QString());
    EXPECT_EQ(dialogs.boxes[0].text, u"播放声音的库文件版本不合适!"_s);
    EXPECT_EQ(dialogs.boxes[0].icon, qb::BoxIcon::Error);
    EXPECT_TRUE(main->TB_kwxx->isChecked());
}

TEST_F(MainFixture, EditionChoiceAppliesOnCloseByAnyMeans)
{
    create();
    main->createSecondaryWindows();
    // The edition window is closed without touching the list or button; the default choice still
    // applies.
    main->showModal = [](QWidget *window) {
        window->show();
        window->close(); // neither the button nor the list touched
    };
    main->timer_banben.stop();
    // Called directly in place of the stopped timer.
    main->timer_banbenTimer();

    EXPECT_TRUE(dialogs.boxes.isEmpty());
    const qb::Session &g = main->globals();
    EXPECT_FALSE(g.FirstLoad);
    EXPECT_EQ(main->frmjcsz()->code(), u"PQ"_s);
    EXPECT_EQ(main->statusText(1), u"教材版本：人民教育出版社(PEP)"_s);
    // The first unit of the first volume is loaded and its title appears in the status bar.
    EXPECT_EQ(main->statusText(2), u"正在学习：人教版PEP→【Unit 1 Hello】"_s);
    EXPECT_EQ(g.UnitEnglish, (QStringList { u"ruler"_s, u"pencil"_s, u"eraser"_s }));
    EXPECT_EQ(g.CurBookNo, 1);
    EXPECT_EQ(g.CurUnitNo, 1);
    EXPECT_EQ(moviePlayed(), u"kwxx.dat"_s);
    EXPECT_EQ(choiceBook(), u"三年级上册"_s);
}

TEST_F(MainFixture, EditionChoiceReadsTheChosenSettingsFileAndReportsAMissingPicture)
{
    create();
    main->createSecondaryWindows();
    main->showModal = [](QWidget *window) {
        auto *choice = static_cast<qb::Tfrmjcsz *>(window);
        window->show();
        // Index 3 is the W1Q edition; its picture file is missing, which yields the one error box.
        choice->cmbtype->setCurrentIndex(3); // W1Q; its picture 4.jpg is missing
        QTest::keyClick(window, Qt::Key_Escape);
    };
    main->timer_banbenTimer();
    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_EQ(dialogs.boxes[0].icon, qb::BoxIcon::Error);
    EXPECT_EQ(main->frmjcsz()->code(), u"W1Q"_s);
    EXPECT_EQ(main->statusText(1), u"教材版本：外语教学与研究出版社（1年级起）"_s);
    EXPECT_EQ(main->globals().GradeStart, u"1"_s);
    EXPECT_EQ(main->popshengci2->toolTip(), u"一年级上册"_s);
    EXPECT_EQ(main->pop_ceshi->actions()[0]->text(), u"一年级上册"_s);
    // A first-grade edition uses all twelve volume items, so the last one is visible.
    EXPECT_TRUE(main->pop_ceshi->actions()[11]->isVisible());
}

TEST_F(MainFixture, UnreadableSettingsEndTheProgram)
{
    const struct {
        QString code;
        QString caption;
        QString text;
        int exitCode;
    } cases[] = {
        { u"RQ"_s, u"程序错误！"_s, u"无法载入软件所需资源！\r\r请重新安装软件，或联系客服"_s, 0 },
        { u"HQ"_s, u"请重新安装软件或联系客服"_s, u"无法载入软件核心文件。"_s, 1 },
        { u"GQ"_s, u"程序错误！"_s, u"无法载入软件所需资源！\r\r请重新安装软件，或联系客服"_s, 0 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        dialogs.boxes.clear();
        create();
        main->show();
        // Counts programEnded signals so that the exit code can be read from the first one.
        QSignalSpy ended(main.get(), &Tfrm_Main::programEnded);
        main->loadbanben(c.code);
        ASSERT_EQ(dialogs.boxes.size(), 1);
        EXPECT_EQ(dialogs.boxes[0].caption, c.caption);
        EXPECT_EQ(dialogs.boxes[0].text, c.text);
        EXPECT_EQ(dialogs.boxes[0].icon, qb::BoxIcon::Information);
        ASSERT_EQ(ended.size(), 1);
        EXPECT_EQ(ended[0][0].toInt(), c.exitCode);
        // Nothing of the edition was applied.
        EXPECT_TRUE(main->globals().FirstLoad);
        EXPECT_TRUE(main->globals().UnitEnglish.isEmpty());
        if (c.exitCode == 0) {
            // Only the exit-code-0 failures are checked for a hidden window.
            EXPECT_FALSE(main->isVisible());
        }
    }
}

TEST_F(MainFixture, UnitSelectionFillsTheListsAndRerunsThePressedMode)
{
    start();
    const qb::Session &g = main->globals();
    // Word study is pressed before choosing a unit so the test can see it run again afterwards.
    main->tb_wordStudy->click();
    EXPECT_EQ(moviePlayed(), u"sysdcxx.dat"_s);

    // The second unit of the first volume holds one word.
    select(0, 0, 1);
    EXPECT_EQ(g.UnitEnglish, QStringList { u"red"_s });
    EXPECT_EQ(g.UnitChinese, QStringList { u"红色"_s });
    EXPECT_EQ(g.UnitNodeIndex, QStringList { u"3"_s });
    EXPECT_EQ(g.UnitTestTotal, QStringList { u"2"_s });
    EXPECT_EQ(g.CurUnitNo, 2);
    EXPECT_EQ(g.UnitTitle, u"Unit 2 Colours"_s);
    EXPECT_EQ(main->statusText(2), u"正在学习：人教版PEP→【Unit 2 Colours】"_s);
    // The word study menu was loaded again (a fresh movie has no leftovers).
    EXPECT_EQ(moviePlayed(), u"sysdcxx.dat"_s);
    EXPECT_TRUE(main->tb_wordStudy->isChecked());

    // Top and volume nodes change nothing.
    const QString status = main->statusText(2);
    const QQuickItem *movie = main->flashbg->movieRoot();
    // A top node (volume -1) and a volume node each leave the status, words and movie as they
    // were.
    for (auto [top, volume] : { std::pair { 0, -1 }, std::pair { 0, 0 } }) {
        select(top, volume);
        EXPECT_EQ(main->statusText(2), status);
        EXPECT_EQ(g.UnitEnglish, QStringList { u"red"_s });
        EXPECT_EQ(main->flashbg->movieRoot(), movie);
    }

    // An unreadable word book reports the error and keeps the previous unit
    // whole: lists, paths, status and highlight.
    const QString bookPath = g.WordBookPath;
    // The second volume's word book cannot be read; one error box, and the previous unit's path,
    // status, words and highlight stay.
    select(0, 1, 0);
    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_EQ(dialogs.boxes[0].icon, qb::BoxIcon::Error);
    EXPECT_EQ(g.CurBookNo, 1);
    EXPECT_EQ(g.WordBookPath, bookPath);
    EXPECT_EQ(main->statusText(2), status);
    EXPECT_EQ(g.UnitEnglish, QStringList { u"red"_s });
    EXPECT_EQ(main->tv_mulu->currentItem(), node(0, 0, 1));
}

TEST_F(MainFixture, EveryGroupedButtonHidesExactlyItsPanelsAndStopsTheTimers)
{
    start();
    // The order of this list is the column order of each row's hidden flags.
    const QList<QWidget *> panels = { main->pnl_wnnx, main->pnl_wnnx_main, main->pnlrszc, main->pnl_info,
        main->pro_word, main->pnl_wordinfo, main->pnlpcword };
    // Hidden afterwards (1) or not (0), in the order of `panels`. The entry
    // box lies on the dictation's running screen, which every row hides.
    const struct {
        // One row per mode button; 1 means the panel at that position ends hidden.
        QToolButton *button;
        std::array<int, 7> hidden;
    } rows[] = {
        { main->TB_kwxx, { 1, 1, 0, 1, 1, 1, 1 } },
        { main->tb_wordStudy, { 1, 1, 0, 1, 1, 1, 1 } },
        { main->tb_word_practice, { 1, 1, 0, 1, 1, 1, 1 } },
        { main->TB_listenAndWrite, { 0, 1, 1, 1, 1, 1, 1 } }, // then its start screen shows
        { main->TB_jzlx, { 1, 1, 1, 1, 1, 1, 1 } },
        { main->TB_lccj, { 1, 1, 1, 1, 1, 1, 1 } },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.button->objectName().toStdString());
        for (QWidget *panel : panels)
            panel->show();
        // Every timer is running before the click, so the checks show the click stopped each of
        // them.
        main->tim_word1.start();
        main->pnl_wnnx->tim_tx.start();
        main->pnl_wnnx->tim_left.start();
        main->host()->tim_word_rember.start();
        // Only the dictation button keeps typed answers; every other button clears them.
        main->globals().TypedAnswers = QStringList { u"x"_s };
        row.button->click();
        for (int i = 0; i < panels.size(); ++i)
            EXPECT_EQ(panels[i]->isHidden(), bool(row.hidden[size_t(i)]))
                << panels[i]->objectName().toStdString();
        EXPECT_FALSE(main->tim_word1.isActive());
        EXPECT_FALSE(main->pnl_wnnx->tim_tx.isActive());
        EXPECT_FALSE(main->pnl_wnnx->tim_left.isActive());
        EXPECT_FALSE(main->host()->tim_word_rember.isActive());
        EXPECT_TRUE(row.button->isChecked());
        EXPECT_EQ(main->modeButtons->checkedButton(), row.button);
        EXPECT_EQ(main->globals().TypedAnswers.isEmpty(), row.button == main->TB_listenAndWrite);
        EXPECT_TRUE(dialogs.boxes.isEmpty());
    }
}

TEST_F(MainFixture, WordModesRefuseUnitsWithoutWordsAndDictationOneWord)
{
    start();
    // The third unit of the first volume has no words.
    select(0, 0, 2); // no words
    const struct {
        QToolButton *button;
        QString caption;
    } refusals[] = {
        { main->tb_wordStudy, u"学习说明！"_s },
        { main->tb_word_practice, u"学习说明！"_s },
        { main->TB_listenAndWrite, u"单词听写说明！"_s },
    };
    for (const auto &r : refusals) {
        SCOPED_TRACE(r.button->objectName().toStdString());
        dialogs.boxes.clear();
        r.button->click();
        ASSERT_EQ(dialogs.boxes.size(), 1);
        EXPECT_EQ(dialogs.boxes[0].caption, r.caption);
        EXPECT_EQ(dialogs.boxes[0].text, NoWordsText);
        EXPECT_EQ(dialogs.boxes[0].icon, qb::BoxIcon::Information);
        // A refusal leaves the no-words panel shown and neither the movie panel nor the dictation
        // panel.
        EXPECT_FALSE(main->pnl_wordinfo->isHidden());
        EXPECT_TRUE(main->pnlrszc->isHidden());
        EXPECT_TRUE(main->pnl_wnnx->isHidden());
    }
    // The lesson menu has no such test.
    dialogs.boxes.clear();
    main->TB_kwxx->click();
    EXPECT_TRUE(dialogs.boxes.isEmpty());
    EXPECT_EQ(moviePlayed(), u"kwxx.dat"_s);
    EXPECT_FALSE(main->pnlrszc->isHidden());

    // One word is too few for dictation, which needs at least two.
    select(0, 0, 1); // one word
    main->TB_listenAndWrite->click();
    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_EQ(dialogs.boxes[0].caption, u"单词听写说明！"_s);
    EXPECT_EQ(
        dialogs.boxes[0].text, u"本单元中用于听写的单词数量少于2个！\r请选择其它单元进行相关单词的练习！"_s);
    EXPECT_TRUE(main->pnl_wnnx->isHidden());
}

TEST_F(MainFixture, TheDictationGuardAsksBeforeAVolumeIsChosen)
{
    start();
    main->TB_listenAndWrite->click();
    ASSERT_FALSE(main->pnl_wnnx->isHidden());
    // The first start button begins a timed paper dictation, which the guard protects.
    main->pnl_wnnx->btn_wnnx1->click(); // a timed paper dictation is running
    ASSERT_TRUE(main->pnl_wnnx->tim_tx.isActive());
    QAction *firstVolume = main->pop_ceshi->actions()[0];

    // Answering No keeps the dictation running and the training volume unset.
    dialogs.answers = { BoxAnswer::No };
    main->pop_ceshiClick(firstVolume);
    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_EQ(dialogs.boxes[0].caption, u"确定不进行单词听写了吗？"_s);
    EXPECT_EQ(dialogs.boxes[0].buttons, qb::BoxButtons::YesNo);
    EXPECT_TRUE(main->pnl_wnnx->tim_tx.isActive());
    EXPECT_EQ(main->globals().TrainBookNo, 0);
    EXPECT_FALSE(main->pnl_wnnx_main->isHidden());

    // Answering Yes stops both dictation timers and goes back to the start screen, then takes the
    // volume.
    dialogs.answers = { BoxAnswer::Yes };
    main->pop_ceshiClick(firstVolume);
    EXPECT_EQ(dialogs.boxes.size(), 2);
    EXPECT_FALSE(main->pnl_wnnx->tim_tx.isActive());
    EXPECT_FALSE(main->pnl_wnnx->tim_left.isActive());
    EXPECT_TRUE(main->pnl_wnnx_main->isHidden()); // back at the start screen
    EXPECT_FALSE(main->pnl_wnnx->isHidden());
    // A grade-3 edition: the first item is the edition's first volume.
    EXPECT_EQ(main->globals().TrainBookNo, 1);
    EXPECT_EQ(main->globals().TrainBookName, u"三年级上册"_s);

    // Without a running dictation nothing is asked.
    main->pop_ceshiClick(main->pop_ceshi->actions()[1]);
    EXPECT_EQ(dialogs.boxes.size(), 2);
    EXPECT_EQ(main->globals().TrainBookNo, 2);
}

TEST_F(MainFixture, GradeThreeEditionsRelabelTheVolumeMenus)
{
    start();
    const QStringList volumes = { u"三年级上册"_s, u"三年级下册"_s, u"四年级上册"_s, u"四年级下册"_s,
        u"五年级上册"_s, u"五年级下册"_s, u"六年级上册"_s, u"六年级下册"_s };
    const QList<QAction *> training = main->pop_ceshi->actions();
    const QList<QAction *> practice = main->popshengci->actions();
    // Twelve items each; a grade-three edition shows the first 8 (grades three to six, two volumes
    // each), and each item's data is its index plus one.
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(training[i]->isVisible(), i < 8);
        EXPECT_EQ(practice[i]->isVisible(), i < 8);
        EXPECT_EQ(training[i]->data().toInt(), i + 1);
        EXPECT_EQ(practice[i]->data().toInt(), i + 1);
        if (i < 8) {
            EXPECT_EQ(training[i]->text(), volumes[i]);
            // Practice items add a suffix to the volume name and keep the bare name as their
            // tooltip.
            EXPECT_EQ(practice[i]->text(), volumes[i] + u"__生词"_s);
            EXPECT_EQ(practice[i]->toolTip(), volumes[i]);
        }
    }
    EXPECT_EQ(main->popshengci2->toolTip(), u"三年级上册"_s);
}

TEST_F(MainFixture, NewWordExplanationBox)
{
    start();
    main->N26->trigger();
    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_EQ(dialogs.boxes[0].caption, u"生词说明！"_s);
    EXPECT_TRUE(dialogs.boxes[0].text.startsWith(u"[生词本]中的生词"_s));
}

TEST_F(MainFixture, RightClicksAreDroppedEverywhere)
{
    // A bare widget that records the presses and context menu events reaching it.
    struct Recorder : QWidget {
        QStringList seen;
        void mousePressEvent(QMouseEvent *e) override
        {
            seen << (e->button() == Qt::RightButton ? u"right"_s : u"left"_s);
        }
        void contextMenuEvent(QContextMenuEvent *) override { seen << u"menu"_s; }
    };
    start();
    main->show();
    Recorder target;
    target.resize(50, 50);
    target.show();
    QTest::mouseClick(&target, Qt::RightButton);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5), target.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&target, &menu);
    QTest::mouseClick(&target, Qt::LeftButton);
    // The right press and the context menu are swallowed before the widget; only the left press
    // gets through.
    EXPECT_EQ(target.seen, QStringList { u"left"_s });
}

TEST_F(MainFixture, SentencePoolComesFromTheUnitTimingFile)
{
    // The second line repeats the first in capitals and the third is a single word; only the first
    // enters the sentence pool.
    const QStringList lines = {
        u"[0:01.00]Hello, I'm Sarah. Nice to meet you.＠你好，我是萨拉。"_s,
        u"[0:02.00]HELLO, I'M SARAH. NICE TO MEET YOU.＠重复"_s,
        u"[0:03.00]short＠短"_s,
    };
    QByteArray file;
    for (const QString &line : lines)
        file += qb::EncodeStoredText(line).toLatin1() + "\r\n";
    content.write(u"Data/PQ/Lesson/三年级上册/original/Unit 1 Hello.lrc"_s, file);
    start();
    main->TB_lccj->click();
    const qb::Session &g = main->globals();
    ASSERT_EQ(g.LccjEnglish.size(), 1);
    EXPECT_EQ(g.LccjEnglish[0].toLower(), u"hello, i'm sarah. nice to meet you."_s);
    EXPECT_EQ(g.LccjTimes.size(), 1);
    EXPECT_EQ(g.LccjChinese.size(), 1);
}

TEST_F(MainFixture, VoicePromptsPlayOnlyWhileTheOptionIsChecked)
{
    start();
    QStringList played;
    qb::ShellAudio a = audio();
    // Collects the paths of played prompts in place of playing them.
    a.playSound = [&](const QString &path) { played << path; };
    main.reset(new Tfrm_Main(qb::ContentRoot(content.program), services.services, a));
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(main->TB_kwxx, &enter);
    EXPECT_TRUE(played.isEmpty());

    // Prompts play only with N1 checked; the lesson button has a prompt, while TB_lccj has none.
    main->N1->setChecked(true);
    QApplication::sendEvent(main->TB_kwxx, &enter);
    QApplication::sendEvent(main->TB_lccj, &enter); // no hint, no prompt
    ASSERT_EQ(played.size(), 1);
    EXPECT_TRUE(played[0].endsWith(u"Data/sndsoft/kwxx.mp3"_s)) << played[0].toStdString();
}

TEST_F(MainFixture, ShutdownReleasesInOrderUnlessTheProgramFailed)
{
    // Once with a normal shutdown and once after a failed edition.
    for (bool failed : { false, true }) {
        SCOPED_TRACE(failed);
        QStringList released;
        qb::ShellAudio a = audio();
        a.freeRecorder = [&] { released << u"recorder"_s; };
        a.freeAudio = [&] {
            released << u"audio"_s;
            // The throw checks that a failing release does not escape close.
            throw std::runtime_error("each release is guarded");
        };
        main.reset(new Tfrm_Main(qb::ContentRoot(content.program), services.services, a));
        main->show();
        if (failed)
            main->loadbanben(u"RQ"_s); // closes the window as a failed program
        else
            main->loadbanben(u"PQ"_s);
        if (!failed) {
            main->pnl_wnnx->tim_tx.start();
        }
        main->close();
        EXPECT_FALSE(main->isVisible());
        // Hiding the window stops the dictation timer.
        EXPECT_FALSE(main->pnl_wnnx->tim_tx.isActive()); // hiding stops the dictation
        EXPECT_EQ(released, failed ? QStringList() : (QStringList { u"recorder"_s, u"audio"_s }));
        EXPECT_EQ(main->globals().UnitEnglish.isEmpty(), true);
    }
}

// Minimising is not hiding: a timed dictation and word browsing go on and
// are still running when the window comes back.
TEST_F(MainFixture, MinimisingLeavesTheDictationAndBrowsingRunning)
{
    start();
    showWindow();
    main->TB_listenAndWrite->click();
    main->pnl_wnnx->btn_wnnx1->click();
    ASSERT_TRUE(main->pnl_wnnx->tim_tx.isActive());
    main->tim_word1.start(60000);

    // Minimising and restoring leave both timers running.
    main->setWindowState(Qt::WindowMinimized);
    QCoreApplication::processEvents();
    EXPECT_TRUE(main->pnl_wnnx->tim_tx.isActive());
    EXPECT_TRUE(main->tim_word1.isActive());
    main->setWindowState(Qt::WindowNoState);
    QCoreApplication::processEvents();
    EXPECT_TRUE(main->pnl_wnnx->tim_tx.isActive());
    EXPECT_TRUE(main->tim_word1.isActive());

    // Hiding by the program, unlike minimising, stops both timers.
    main->hide(); // hidden by the program, both stop
    EXPECT_FALSE(main->pnl_wnnx->tim_tx.isActive());
    EXPECT_FALSE(main->tim_word1.isActive());
}

TEST_F(MainFixture, TheEditionPictureFollowsTheList)
{
    create();
    main->createSecondaryWindows();
    qb::Tfrmjcsz *choice = main->frmjcsz();
    choice->show();
    // Ten editions, the first selected, with its picture loaded.
    EXPECT_EQ(choice->cmbtype->count(), 10);
    EXPECT_EQ(choice->cmbtype->currentIndex(), 0);
    EXPECT_FALSE(choice->Image1->pixmap().isNull());
    EXPECT_TRUE(dialogs.boxes.isEmpty());
    // A missing picture gives one error box and an empty image, and the window stays open.
    choice->cmbtype->setCurrentIndex(1); // 2.jpg is missing: reported, the window stays usable
    EXPECT_EQ(dialogs.boxes.size(), 1);
    EXPECT_TRUE(choice->Image1->pixmap().isNull());
    EXPECT_TRUE(choice->isVisible());
    choice->hide();
}

TEST_F(MainFixture, GeometryHidesTheMoviesTopRowsAndCentresTheNoWordsPair)
{
    start();
    // The window fits its minimum size whatever its panels hold.
    EXPECT_LE(main->minimumSizeHint().width(), 860);
    main->setWindowState(Qt::WindowNoState);
    main->resize(1000, 650);
    main->show();
    QApplication::processEvents();
    ASSERT_FALSE(main->pnlrszc->isHidden());
    EXPECT_EQ(main->flashbg->objectName(), u"flashbg"_s);
    const QRect panel = main->pnlrszc->rect();
    // The movie starts 21 pixels above the panel and is 21 pixels taller, so its top 21 rows fall
    // outside the panel.
    EXPECT_EQ(main->flashbg->geometry(), QRect(0, -21, panel.width(), panel.height() + 21));

    const int imageWidth = main->imgwordinfo->width();
    const int labelWidth = main->lbl_wordinfo->width();
    // Image, gap and label are centred as a pair: with a 700-pixel panel, a 100-pixel image and a
    // 300-pixel label, the image sits at (700 - 100 - 300 - 20) / 2 = 140 and the label at 260.
    EXPECT_EQ(main->imgwordinfo->x(), (main->pnl_rszc->width() - imageWidth - labelWidth - 20) / 2);
    EXPECT_EQ(main->lbl_wordinfo->x(), main->imgwordinfo->x() + imageWidth + 20);
}
