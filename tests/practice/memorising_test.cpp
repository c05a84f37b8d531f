/*
 * Tests two practice windows. Tfrm_BDC_FW picks a volume, a number of groups and a group, and
 * Tfrm_qsbdc shows one group's words and judges what is typed. RangeWindow writes books of 23, 12
 * and 3 words, installs an Opener that builds practice windows from the factories and keeps them,
 * and stores choices in settings.ini under keys per edition. Starting hides the range window and
 * opens Memorising on the chosen span. Memorising loads a four-word book and opens the window on a
 * 1-based span with an exclusive end. It records sound paths from soundPlayed to check reading,
 * judging on Enter, automatic advance, notices at the end of a group and saving to the new-word
 * book.
 */
#include "content/wordbookstore.h"
#include "practice/practicewidgets.h"
#include "practice/practicewindows.h"
#include "practice/tfrm_bdc_fw.h"
#include "practice/tfrm_qsbdc.h"
#include "practicefixture.h"
#include "session/windows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace qb;
using namespace qb::test;

namespace
{

/// Opens windows with the practice factories, as the shell's registry would.
struct Opener : WindowOpener {
    Session &session;
    Services &services;
    WindowFactories factories;
    // QPointer entries become null when a window is deleted elsewhere, as the range window is in
    // one test; deleting a null pointer in the destructor then does nothing.
    QHash<WindowId, QPointer<QWidget>> made;

    Opener(Session &s, Services &sv)
        : session(s)
        , services(sv)
    {
        addPracticeWindows(factories);
    }
    bool open(WindowId id, const OpenArgs &args) override
    {
        // Returns false when the factory gives no widget. A second open of the same id replaces
        // its entry, and the earlier widget is no longer deleted by the destructor.
        QWidget *w = factories.factory(id)(session, services, args, nullptr);
        if (!w)
            return false;
        made[id] = w;
        w->show();
        return true;
    }
    QWidget *window(WindowId id) const override { return made.value(id); }
    ~Opener() override
    {
        for (const QPointer<QWidget> &w : std::as_const(made))
            delete w.data();
    }
};

struct RangeWindow : ::testing::Test {
    PracticeFolder folder;
    // The settings path is set on each range window before it shows, so choices persist across
    // window instances in one test.
    QString settings = folder.program + u"settings.ini"_s;
    // Declared after `folder` because it binds references to the folder's session and services.
    Opener opener { folder.session, folder.services.services };
    Tfrm_BDC_FW *range = nullptr;

    RangeWindow()
    {
        // The range window's start button opens Memorising through this opener.
        folder.services.services.windows = &opener;
        // Volumes 1 to 3 hold 23, 12 and 3 words; any later volume has no book file.
        folder.writeBook(1, PracticeFolder::numberedWords(23));
        folder.writeBook(2, PracticeFolder::numberedWords(12));
        folder.writeBook(3, PracticeFolder::numberedWords(3));
        range = new Tfrm_BDC_FW(folder.session, folder.services.services);
        range->setSettingsFile(settings);
        // Registered so that the Opener's destructor deletes it.
        opener.made[WindowId::MemorisingRange] = range;
    }

    void show()
    {
        range->show();
        // Showing starts a 10 ms single timer; calling its handler directly applies what it sets
        // up without waiting on the event loop.
        EXPECT_TRUE(range->Timer1.isActive());
        EXPECT_EQ(range->Timer1.interval(), 10);
        range->Timer1Timer();
    }
    QStringList groupItems() const
    {
        QStringList items;
        for (int i = 0; i < range->cmb_curzu->count(); ++i)
            items << range->cmb_curzu->itemText(i);
        return items;
    }
    // Selects each group in turn, leaving the last one selected. For example, 23 words in 5 groups
    // gives 4 words a group, and the last group takes the rest: "1-4 5-8 9-12 13-16 17-23".
    QString ranges()
    {
        QStringList spans;
        for (int i = 0; i < range->cmb_curzu->count(); ++i) {
            range->cmb_curzu->setCurrentIndex(i);
            spans << u"%1-%2"_s.arg(range->range().first).arg(range->range().last());
        }
        return spans.join(u' ');
    }
};

TEST_F(RangeWindow, TheVolumeListFollowsTheEditionsFirstGrade)
{
    show();
    EXPECT_EQ(range->windowTitle(), u"轻松背单词——范围选择"_s);
    // From the default first grade the list has 8 volumes; from grade 1 it has 12, with 三年级上册 at
    // index 4, so each grade adds two entries.
    ASSERT_EQ(range->cmb_book->count(), 8);
    EXPECT_EQ(range->cmb_book->itemText(0), u"三年级上册"_s);
    EXPECT_EQ(range->cmb_book->itemText(7), u"六年级下册"_s);
    range->close();
    folder.session.GradeStart = u"1"_s;
    show();
    ASSERT_EQ(range->cmb_book->count(), 12);
    EXPECT_EQ(range->cmb_book->itemText(0), u"一年级上册"_s);
    EXPECT_EQ(range->cmb_book->itemText(4), u"三年级上册"_s);
}

TEST_F(RangeWindow, StartsAtTheFirstVolumeInTenGroupsAndSplitsTheBook)
{
    show();
    EXPECT_EQ(range->cmb_book->currentIndex(), 0);
    EXPECT_EQ(range->cmb_zushu->currentText(), u"分成10组"_s);
    EXPECT_EQ(range->cmb_curzu->currentIndex(), 0);
    EXPECT_EQ(range->wordCount(), 23);
    // 23 words in 10 groups gives 2 words in the first group.
    EXPECT_EQ(range->lblinfo->text(), u"当前所选的组数中，单词数量为：2个"_s);
    EXPECT_TRUE(range->btnkey->isEnabled());

    range->cmb_zushu->setCurrentIndex(3); // "分成 5 组"
    EXPECT_EQ(groupItems(), (QStringList { u"第1组"_s, u"第2组"_s, u"第3组"_s, u"第4组"_s, u"第5组"_s }));
    EXPECT_EQ(range->cmb_curzu->currentIndex(), 0);
    EXPECT_EQ(ranges(), u"1-4 5-8 9-12 13-16 17-23"_s);
    // The last of 5 groups holds 17-23, so 7 words.
    EXPECT_EQ(range->lblinfo->text(), u"当前所选的组数中，单词数量为：7个"_s);

    range->cmb_zushu->setCurrentIndex(4); // "不分组"
    EXPECT_EQ(groupItems(), QStringList { u"本册全部单词"_s });
    EXPECT_EQ(range->range().count, 23);

    // Another volume starts again at twenty groups.
    range->cmb_zushu->setCurrentIndex(3);
    range->cmb_book->setCurrentIndex(1);
    // Changing volume resets the group count to the volume's default, which for volume 2 is 20
    // groups.
    EXPECT_EQ(range->cmb_zushu->currentText(), u"分成20组"_s);
    EXPECT_EQ(range->wordCount(), 12);
    EXPECT_EQ(groupItems().size(), 12); // fewer words than groups: one group a word
}

TEST_F(RangeWindow, SmallAndMissingBooksGetNoEmptyGroups)
{
    show();
    // 3 words in 10 groups leaves one word a group and no empty group, while the count stays as
    // chosen.
    range->cmb_book->setCurrentIndex(2); // 3 words
    range->cmb_zushu->setCurrentIndex(2);
    EXPECT_EQ(range->cmb_zushu->currentText(), u"分成10组"_s); // stays as chosen
    EXPECT_EQ(ranges(), u"1-1 2-2 3-3"_s);

    range->cmb_book->setCurrentIndex(5); // no word book
    EXPECT_EQ(range->wordCount(), 0);
    EXPECT_EQ(range->cmb_curzu->count(), 0);
    EXPECT_EQ(range->lblinfo->text(), u"当前所选的组数中，单词数量为：0个"_s);
    EXPECT_FALSE(range->btnkey->isEnabled());
    // Called directly even though the button is disabled; with no words it still opens nothing.
    range->btnkeyClick();
    EXPECT_FALSE(opener.made.contains(WindowId::Memorising));
}

TEST_F(RangeWindow, StartingRemembersTheChoicePerEdition)
{
    show();
    range->cmb_book->setCurrentIndex(1);
    range->cmb_zushu->setCurrentIndex(3);
    range->cmb_curzu->setCurrentIndex(2);
    range->btnkeyClick();
    EXPECT_FALSE(range->isVisible());
    ASSERT_TRUE(opener.made.value(WindowId::Memorising));
    auto *memorising = qobject_cast<Tfrm_qsbdc *>(opener.made.value(WindowId::Memorising).data());
    ASSERT_NE(memorising, nullptr);
    // 12 words in 5 groups gives 2 a group, so the third group (index 2) covers words 5 and 6, and
    // the progress bar's maximum is 2.
    EXPECT_EQ(memorising->currentNumber(), 5); // 12 words in 5 groups: group 3 is 5-6
    EXPECT_EQ(memorising->word().english, u"word5"_s);
    EXPECT_EQ(memorising->pro_word->maximum(), 2);

    // A new range window (the next program start) comes back to it.
    delete range;
    // A new window reading the same settings file restores volume, group count and group without
    // resetting the count to the volume's default.
    range = new Tfrm_BDC_FW(folder.session, folder.services.services);
    range->setSettingsFile(settings);
    opener.made[WindowId::MemorisingRange] = range;
    show();
    EXPECT_EQ(range->cmb_book->currentIndex(), 1);
    EXPECT_EQ(range->cmb_zushu->currentIndex(), 3); // not reset by the volume
    EXPECT_EQ(range->cmb_curzu->currentIndex(), 2);
    EXPECT_EQ(range->range().first, 5);

    // Another edition has a choice of its own.
    range->close();
    folder.session.CurEdition = u"W1Q"_s;
    show();
    // W1Q has no stored choice, so the first volume and the 10-group default apply.
    EXPECT_EQ(range->cmb_book->currentIndex(), 0);
    EXPECT_EQ(range->cmb_zushu->currentIndex(), 2);
}

TEST_F(RangeWindow, AStaleChoiceFallsBackToTheDefaults)
{
    {
        // Scoped so that QSettings writes the file when it is destroyed, before show() reads it.
        QSettings stored(settings, QSettings::IniFormat);
        stored.setValue(u"memorising/PQ/volume"_s, 11); // only 8 volumes
        stored.setValue(u"memorising/PQ/groups"_s, 3);
        stored.setValue(u"memorising/PQ/group"_s, 4);
    }
    show();
    // A volume index past the list discards the whole stored choice, group count included.
    EXPECT_EQ(range->cmb_book->currentIndex(), 0);
    EXPECT_EQ(range->cmb_zushu->currentText(), u"分成10组"_s);
    EXPECT_EQ(range->cmb_curzu->currentIndex(), 0);
    range->close();
    {
        QSettings stored(settings, QSettings::IniFormat);
        stored.setValue(u"memorising/PQ/volume"_s, 2); // 3 words: group 5 is gone
        stored.setValue(u"memorising/PQ/group"_s, 4);
    }
    show();
    EXPECT_EQ(range->cmb_book->currentIndex(), 2);
    // The volume is kept, but 3 words give only 3 groups, so the stored group 4 falls back to the
    // first group.
    EXPECT_EQ(range->cmb_curzu->currentIndex(), 0);
}

struct Memorising : ::testing::Test {
    PracticeFolder folder;
    std::shared_ptr<WordBookDocument> book = std::make_shared<WordBookDocument>();
    std::unique_ptr<Tfrm_qsbdc> window;
    std::unique_ptr<QSignalSpy> sounds;

    Memorising()
    {
        // Word 2 carries punctuation, which the judging tests need.
        folder.writeBook(1,
            { { u"red"_s, u"红色"_s, QString() }, { u"What's this?"_s, u"这是什么？"_s, QString() },
                { u"blue"_s, u"蓝色"_s, QString() }, { u"green"_s, u"绿色"_s, QString() } });
        book->load(folder.bookPath(1));
    }

    void open(int first, int end)
    {
        // MemorisingGroup takes the first word, the exclusive end and their difference as the
        // count. For example, open(2, 4) shows words 2 and 3, giving a progress maximum of 2.
        window = std::make_unique<Tfrm_qsbdc>(folder.session, folder.services.services, book,
            folder.bookPath(1), MemorisingGroup { first, end, end - first, {} });
        // Fixed before start() so that its random choices repeat between runs.
        window->seed(11);
        // Made before start() so that the sound of the first word is recorded.
        sounds = std::make_unique<QSignalSpy>(window.get(), &Tfrm_qsbdc::soundPlayed);
        window->start(QRect(0, 0, 1280, 800));
        window->show();
    }
    // The first argument of the most recent soundPlayed, or empty when none has been emitted.
    QString lastSound() const { return sounds->isEmpty() ? QString() : sounds->last().at(0).toString(); }
    QString textSound(const QString &text) const { return folder.session.root.textSound(u"PQ"_s, text); }
    void typeAndEnter(const QString &text)
    {
        // Cleared first so that a wrong attempt's text does not run into the next one.
        window->txtword->clear();
        QTest::keyClicks(window->txtword, text);
        QTest::keyClick(window->txtword, Qt::Key_Return);
    }
};

TEST_F(Memorising, ShowsTheGroupFullScreenReadingEachWord)
{
    open(2, 4);
    EXPECT_EQ(window->geometry(), QRect(0, 0, 1280, 800));
    EXPECT_EQ(window->currentNumber(), 2);
    EXPECT_EQ(window->word().english, u"What's this?"_s);
    EXPECT_EQ(window->pro_word->maximum(), 2);
    EXPECT_EQ(window->pro_word->value(), 1);
    EXPECT_EQ(lastSound(), textSound(u"What's this?"_s));
    EXPECT_TRUE(window->lbl_show->isHidden());
    EXPECT_FALSE(window->btnreplay->isHidden());
    // Integer arithmetic: 1280 * 4 / 9 = 568 and 800 * 4 / 7 = 457.
    EXPECT_EQ(window->txtword->width(), 1280 * 4 / 9);
    EXPECT_EQ(window->txtword->y(), 800 * 4 / 7);

    window->chk_readchinese->setChecked(true);
    // Ticking the Chinese box rereads the current word at once, now in Chinese.
    EXPECT_EQ(lastSound(), textSound(u"这是什么？"_s));
    window->btnreplayClick();
    EXPECT_EQ(lastSound(), textSound(u"这是什么？"_s));
    // Clicking the label ticks its box, and showing text hides the replay button.
    window->Label2->clicked();
    EXPECT_TRUE(window->chk_chinesetext->isChecked());
    EXPECT_EQ(window->lbl_show->text(), u"这是什么？"_s);
    EXPECT_FALSE(window->lbl_show->isHidden());
    EXPECT_TRUE(window->btnreplay->isHidden());
    EXPECT_TRUE(folder.dialogs.boxes.isEmpty());
    window->chk_engtext->setChecked(true);
    EXPECT_EQ(window->lbl_show->text(), u"What's this?"_s);
    // Only the English hint shows an explanation box; the Chinese one showed none.
    ASSERT_EQ(folder.dialogs.boxes.size(), 1);
    EXPECT_EQ(folder.dialogs.boxes[0].caption, u"轻松背单词说明！"_s);
    window->lbl_showClick();
    EXPECT_EQ(lastSound(), textSound(u"What's this?"_s));
}

TEST_F(Memorising, EnterJudgesAndARightWordMovesOnByItself)
{
    open(1, 5);
    // Trimming and case folding make "RED " right, which plays one of the right_N sounds and
    // starts a 1800 ms pause.
    typeAndEnter(u"RED "_s);
    EXPECT_TRUE(lastSound().section(u'/', -1).contains(QRegularExpression(u"^right_[0-5]\\.mp3$"_s)));
    EXPECT_TRUE(window->timanswer.isActive());
    EXPECT_EQ(window->timanswer.interval(), 1800);
    // The timer's handler is called directly; it moves to word 2 and empties the typing box.
    window->timanswerTimer();
    EXPECT_EQ(window->currentNumber(), 2);
    EXPECT_TRUE(window->txtword->text().isEmpty());

    // The ASCII apostrophe must be typed; the question mark need not be.
    typeAndEnter(u"whats this"_s);
    EXPECT_TRUE(lastSound().section(u'/', -1).contains(QRegularExpression(u"^wrong_[0-7]\\.mp3$"_s)));
    EXPECT_FALSE(window->timanswer.isActive());
    EXPECT_EQ(window->currentNumber(), 2);
    typeAndEnter(u"what's this"_s);
    EXPECT_TRUE(window->timanswer.isActive());

    // "我记住了" during the pause moves on once, not twice.
    window->btn_rememberClick();
    // "我记住了" during the pause stops the timer, so the pending advance cannot move on a second
    // time.
    EXPECT_FALSE(window->timanswer.isActive());
    EXPECT_EQ(window->currentNumber(), 3);

    // Without the automatic advance the right word stays.
    window->Label1->clicked();
    EXPECT_FALSE(window->chkauto->isChecked());
    typeAndEnter(u"blue"_s);
    window->timanswerTimer();
    EXPECT_EQ(window->currentNumber(), 3);
}

TEST_F(Memorising, TheEnterThatClosesANoticeIsNoAnswer)
{
    open(1, 5);
    QTest::keyClicks(window->txtword, u"red"_s);
    sounds->clear();
    // "提示英文" explains itself in a box; the Enter that closes it lets go
    // over the typing box, which has the focus again.
    window->chk_engtext->setChecked(true);
    // Only a key release reaches the box, with no press before it; that is not judged.
    QTest::keyRelease(window->txtword, Qt::Key_Return);
    EXPECT_FALSE(window->timanswer.isActive());
    EXPECT_TRUE(fileNames(*sounds).filter(QRegularExpression(u"^(right|wrong)_"_s)).isEmpty());
    // Enter pressed in the box itself still judges.
    QTest::keyClick(window->txtword, Qt::Key_Return);
    EXPECT_TRUE(window->timanswer.isActive());
}

TEST_F(Memorising, TheEndOfTheGroupIsAnnouncedAtEveryFurtherPress)
{
    open(3, 5);
    // open(3, 5) covers blue and green, so one press reaches the last word.
    window->btn_rememberClick();
    EXPECT_EQ(window->word().english, u"green"_s);
    EXPECT_EQ(window->pro_word->value(), 2);
    EXPECT_TRUE(folder.dialogs.boxes.isEmpty());
    // Each press past the end plays ok.mp3 and adds another notice box; currentNumber goes on
    // counting 5, then 6.
    for (int press = 1; press <= 2; ++press) {
        window->btn_rememberClick();
        EXPECT_EQ(lastSound().section(u'/', -1), u"ok.mp3"_s);
        ASSERT_EQ(folder.dialogs.boxes.size(), press);
        EXPECT_EQ(folder.dialogs.boxes.last().text,
            u"恭喜你完成本组的单词背诵！\r\r继续努力，相信你一定会越来越好！"_s);
        EXPECT_TRUE(window->isFinished());
    }
    EXPECT_EQ(window->currentNumber(), 6);
    // The last word shown is still the one that "加入生词本" adds.
    window->btn_shengciClick();
    // attribute() takes a 0-based record index, so index 3 is green, the fourth word.
    EXPECT_EQ(folder.attribute(1, 3, "Fav"), u"1"_s);
    EXPECT_EQ(folder.dialogs.boxes.last().text,
        u"单词[ green ]已经成功加入生词本！\r\r可通过生词练习进行专项训练，以达到巩固本词的目的！"_s);
}

TEST_F(Memorising, AddingToTheNewWordBookSavesAtOnceAndFailsSilently)
{
    open(1, 3);
    window->btn_shengciClick();
    // Reading the file just after the click shows that the Fav mark was saved at once, on red
    // only.
    EXPECT_EQ(folder.attribute(1, 0, "Fav"), u"1"_s);
    EXPECT_EQ(folder.attribute(1, 1, "Fav"), QString());
    EXPECT_EQ(window->word().english, u"red"_s); // the word stays
    ASSERT_EQ(folder.dialogs.boxes.size(), 1);

    // With the book file gone, the next add fails, and no further notice box appears.
    QFile::remove(folder.bookPath(1));
    window->btn_rememberClick();
    window->btn_shengciClick();
    EXPECT_EQ(folder.dialogs.boxes.size(), 1);
}

} // namespace
