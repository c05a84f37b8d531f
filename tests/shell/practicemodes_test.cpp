// The practice windows as the main window opens them: the two embedded
// exercises follow the selected unit, new-word practice comes from its menu
// and goes back, and the memorising range window is made at start.
#include "practice/practicewindows.h"
#include "practice/tfrm_bdc_fw.h"
#include "practice/tfrm_lccj.h"
#include "practice/tfrm_sentence_prac.h"
#include "practice/tfrm_shengci_practice.h"
#include "shell/offscreen.h"
#include "shellfixture.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QStandardPaths>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace qb;

namespace
{

// Builds one encoded timing line of the form "[time]english＠chinese".
QString timingLine(const QString &time, const QString &english, const QString &chinese)
{
    return EncodeStoredText(u"["_s + time + u"]"_s + english + u"＠"_s + chinese);
}

// Writes timing files for Units 1 and 2 before start-up. It registers the practice factories, so
// the exercises read these sentences and the windows made at start exist.
struct PracticeModes : qb::test::MainFixture {
    const QStringList unit1 = { u"Look at my new school bag!"_s, u"Hello, I have a red pencil."_s };
    const QStringList unit2 = { u"What colour is the big kite?"_s, u"The dog is brown and white."_s };

    void SetUp() override
    {
        // Test mode points QStandardPaths' writable locations at test folders.
        QStandardPaths::setTestModeEnabled(true);
        writeTiming(u"Unit 1 Hello"_s, unit1);
        writeTiming(u"Unit 2 Colours"_s, unit2);
        WindowFactories windows;
        addPracticeWindows(windows);
        start(u"PQ"_s, std::move(windows));
        // The edition choice is not part of these tests: a slow start must
        // not open it modally in the middle of one.
        main->timer_banben.stop();
        // Makes the windows built at start, such as new-word practice and the memorising range.
        main->createSecondaryWindows();
        showWindow();
    }
    ~PracticeModes() override
    {
        // The main window is dropped first, and the queued deletions are flushed, so that nothing
        // it left behind outlives the fixture.
        main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void writeTiming(const QString &unit, const QStringList &english)
    {
        QStringList lines = { EncodeStoredText(u"5,14,23"_s) };
        for (int i = 0; i < english.size(); ++i)
            lines << timingLine(
                u"0:%1.00"_s.arg(3 * i + 1, 2, 10, QChar(u'0')), english[i], u"译文%1。"_s.arg(i));
        lines << timingLine(u"0:07.00"_s, u"The end."_s, u"完。"_s);
        // One file per unit, under the 三年级上册 volume's original folder.
        content.write(
            u"Data/PQ/Lesson/三年级上册/original/"_s + unit + u".lrc"_s, lines.join(u"\r\n"_s).toLatin1());
    }

    // Returns null when the registry has no such window or holds one of another type.
    template<typename W>
    W *embedded(WindowId id) const
    {
        return qobject_cast<W *>(main->registry().window(id));
    }
};

TEST_F(PracticeModes, WordOrderStartsAgainOnTheNewUnit)
{
    select(0, 0, 0);
    main->TB_lccj->click();
    QPointer<Tfrm_lccj> first = embedded<Tfrm_lccj>(WindowId::WordOrder);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->parentWidget(), main->pnl_rszc);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(unit1.contains(first->answer())) << first->answer().toStdString();
    // The two sentences of Unit 1.
    EXPECT_EQ(first->passSize(), 2);

    select(0, 0, 1);
    // Changing the unit destroys the first exercise and makes a fresh one for Unit 2.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    Tfrm_lccj *second = embedded<Tfrm_lccj>(WindowId::WordOrder);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->isVisible());
    EXPECT_TRUE(unit2.contains(second->answer())) << second->answer().toStdString();
}

TEST_F(PracticeModes, SentencePracticeStartsAgainOnTheNewUnit)
{
    select(0, 0, 0);
    main->TB_jzlx->click();
    QPointer<Tfrm_sentence_Prac> first = embedded<Tfrm_sentence_Prac>(WindowId::SentencePractice);
    ASSERT_TRUE(first);
    ASSERT_EQ(first->table().size(), 2);
    EXPECT_TRUE(unit1.contains(first->table()[0].english));

    select(0, 0, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    Tfrm_sentence_Prac *second = embedded<Tfrm_sentence_Prac>(WindowId::SentencePractice);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(second->table().size(), 2);
    EXPECT_TRUE(unit2.contains(second->table()[0].english));
    // The state label names the unit now in use.
    EXPECT_TRUE(second->lblstate->text().contains(u"Unit 2 Colours"_s));

    // Another mode closes it, and shows its own panel.
    main->TB_kwxx->click();
    // Lets the close run before the deferred deletions are flushed.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(embedded<Tfrm_sentence_Prac>(WindowId::SentencePractice), nullptr);
    EXPECT_TRUE(main->pnlrszc->isVisible());
    EXPECT_FALSE(main->pnl_info->isVisible());
    EXPECT_TRUE(main->TB_kwxx->isChecked());
}

// An exercise that ends itself (sentence practice's "否" to starting over)
// leaves the welcome panel, not an empty black area under a pressed button.
TEST_F(PracticeModes, AnExerciseThatEndsItselfLeavesTheWelcomePanel)
{
    // Runs the same check for both embedded exercises.
    for (QToolButton *button : { main->TB_jzlx, main->TB_lccj }) {
        SCOPED_TRACE(button->objectName().toStdString());
        select(0, 0, 0);
        button->click();
        QWidget *exercise = main->registry().window(
            button == main->TB_jzlx ? WindowId::SentencePractice : WindowId::WordOrder);
        ASSERT_NE(exercise, nullptr);
        ASSERT_TRUE(exercise->isVisible());
        EXPECT_FALSE(main->pnl_info->isVisible());

        exercise->close();
        QCoreApplication::processEvents();
        EXPECT_TRUE(main->pnl_info->isVisible());
        // Once the exercise ends, no mode button is left checked.
        EXPECT_EQ(main->modeButtons->checkedButton(), nullptr);
    }
}

TEST_F(PracticeModes, NewWordPracticeComesFromItsMenuAndGoesBack)
{
    // This window is built at start, not on request.
    auto *practice = embedded<Tfrm_shengci_Practice>(WindowId::NewWordPractice);
    ASSERT_NE(practice, nullptr); // made at start
    EXPECT_FALSE(practice->isVisible());
    // Remembered so the test can check that the window comes back to the same place.
    const int left = main->x();

    QAction *item = main->popshengci->actions().at(0);
    item->trigger();
    EXPECT_TRUE(practice->isVisible());
    EXPECT_EQ(practice->volumeNo(), 1);
    EXPECT_EQ(practice->windowTitle(), u"生词练习————三年级上册"_s);
    EXPECT_EQ(practice->lblfirsttop->text(), u"三年级上册生词练习"_s);
    // All four words of the word book: three in the first unit and one in the second.
    EXPECT_EQ(practice->allEnglish().size(), 4);
    // The main window goes out of sight by the 8000 rule and comes back.
    EXPECT_TRUE(IsOffScreen(main.get()));
    // The logical left follows the 8000 distance: -left - 8000.
    EXPECT_EQ(main->property("qbLogicalLeft").toInt(), -left - 8000);
    EXPECT_FALSE(main->isVisible());

    practice->close();
    EXPECT_FALSE(IsOffScreen(main.get()));
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(main->x(), left);
    // The same object is shown again on later requests.
    EXPECT_EQ(embedded<Tfrm_shengci_Practice>(WindowId::NewWordPractice), practice); // kept

    main->popshengci->actions().at(1)->trigger();
    EXPECT_EQ(practice->volumeNo(), 2);
    EXPECT_EQ(practice->windowTitle(), u"生词练习————三年级下册"_s);
    // The fixture has no word book for the second volume.
    EXPECT_TRUE(practice->newWords().isEmpty()); // no word book for it
    practice->close();
}

TEST_F(PracticeModes, TheMemorisingButtonShowsTheRangeWindowMadeAtStart)
{
    auto *range = embedded<Tfrm_BDC_FW>(WindowId::MemorisingRange);
    ASSERT_NE(range, nullptr);
    EXPECT_FALSE(range->isVisible());
    main->tb_sentence->click();
    EXPECT_TRUE(range->isVisible());
    // Calls the timer slot directly instead of waiting for it to fire.
    range->Timer1Timer();
    EXPECT_EQ(range->cmb_book->count(), 8); // the edition's volumes
    // Counts all four words of the first volume.
    EXPECT_EQ(range->wordCount(), 4);
    range->close();
}

} // namespace
