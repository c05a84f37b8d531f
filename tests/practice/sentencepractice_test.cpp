/*
 * Drives the sentence practice window through the shared PracticeFolder fixture. Each test writes
 * a timing file, opens a Tfrm_sentence_Prac on the folder's session and services with a fixed
 * seed, and then reads back its sentence table, question kind, labels, pause timer and the message
 * boxes the fixture records. Tests call Timer1Timer and the click handlers directly rather than
 * waiting for the timer or sending mouse events, so each step of a question runs in a known order.
 */
#include "practice/practicewidgets.h"
#include "practice/tfrm_sentence_prac.h"
#include "practicefixture.h"

#include <QComboBox>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTextLayout>

using namespace Qt::StringLiterals;
using namespace qb;
using namespace qb::test;

namespace
{

// Builds one timing-file line in the layout the reader expects: bracketed time tag, English, the
// full-width ＠ mark, then Chinese.
QString line(const QString &time, const QString &english, const QString &chinese)
{
    return u"["_s + time + u"]"_s + english + u"＠"_s + chinese;
}

/// Four sentences of ordinary length; the last line only ends the third.
const QStringList FourSentences
    = { u"5,14,23"_s, line(u"0:01.00"_s, u"Look at my school bag!"_s, u"看我的书包！"_s),
          line(u"0:04.00"_s, u"It is big and blue."_s, u"它又大又蓝。"_s),
          line(u"0:07.00"_s, u"Hello, I have a pen."_s, u"你好，我有一支钢笔。"_s),
          line(u"0:10.00"_s, u"I have a pencil too."_s, u"我也有一支铅笔。"_s),
          line(u"0:13.00"_s, u"The end."_s, u"结束。"_s) };

/// How many lines a word-wrapped label lays its text out in at its font.
int linesOf(const QLabel *label)
{
    QTextLayout layout(label->text(), label->font(), const_cast<QLabel *>(label));
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    int lines = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Every line gets the label's content width, so the layout breaks words where the
        // word-wrapped label would.
        line.setLineWidth(label->contentsRect().width());
        ++lines;
    }
    layout.endLayout();
    return lines;
}

/// Whether all of a label's text is in view: no wider than the label, and
/// its lines inside it, or a single line whose letters are, as the label
/// centres it.
bool showsAllOf(const QLabel *label)
{
    const QFontMetrics metrics(label->font(), label);
    const QRect room = label->contentsRect();
    // A label that does not wrap keeps its text on one line, so only its width can overflow.
    if (!label->wordWrap())
        return metrics.horizontalAdvance(label->text()) <= room.width();
    const int lines = linesOf(label);
    // lineSpacing counts the leading after every line, including the last, where it takes no room;
    // adding one leading back keeps a label that fits exactly from failing.
    if (lines * metrics.lineSpacing() <= room.height() + metrics.leading())
        return true;
    if (lines > 1)
        return false;
    // A single line taller than the label can still show all its letters, because the label
    // centres it vertically with the baseline at half the spare height plus the ascent. For a
    // 30-pixel room and a font 40 high with ascent 32, the baseline is -5 + 32 = 27, and the ink
    // must lie from row 0 to row 29 around it.
    const QRect ink = metrics.tightBoundingRect(label->text());
    const int baseline = (room.height() - metrics.height()) / 2 + metrics.ascent();
    return baseline + ink.top() >= 0 && baseline + ink.bottom() < room.height();
}

// window is a QPointer because WA_DeleteOnClose lets the window delete itself; the pointer then
// reads null instead of dangling.
struct SentencePractice : ::testing::Test {
    PracticeFolder folder;
    QPointer<Tfrm_sentence_Prac> window;
    std::unique_ptr<QSignalSpy> sounds;
    std::unique_ptr<QSignalSpy> segments;

    ~SentencePractice() override
    {
        // Deleting through data() does nothing once the window is gone; flushing deferred deletes
        // afterwards destroys whatever a close queued with deleteLater.
        delete window.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void open(const QStringList &timing, quint32 seed = 1)
    {
        delete window.data();
        // An empty list leaves the folder without a timing file, which the missing-file test
        // relies on.
        if (!timing.isEmpty())
            folder.writeTiming(timing);
        window = new Tfrm_sentence_Prac(folder.session, folder.services.services);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->seed(seed);
        // The spies are rebuilt for each window, since a spy records signals only from the object
        // it was made on.
        sounds = std::make_unique<QSignalSpy>(window.data(), &Tfrm_sentence_Prac::soundPlayed);
        segments = std::make_unique<QSignalSpy>(window.data(), &Tfrm_sentence_Prac::segmentPlayed);
        window->resize(1000, 640);
        window->show();
    }

    QStringList tableEnglish() const
    {
        QStringList english;
        for (const PracticeSentence &s : window->table())
            english << s.english;
        // Sorted so that comparisons ignore the shuffled order of the table.
        english.sort();
        return english;
    }
    int wrongSlot() const
    {
        // Returns the first option slot that is not the right answer, or -1 when every slot counts
        // as right.
        for (int i = 0; i < window->question().optionCount; ++i)
            if (!window->question().isRight(i))
                return i;
        return -1;
    }
    QColor colour(int slot) const
    {
        // Option colour is read from the label's WindowText role, which the tests compare with the
        // plain and highlight colours.
        return window->optionLabels[size_t(slot)]->palette().color(QPalette::WindowText);
    }
};

TEST_F(SentencePractice, SentencesOfTooShortOrTooLongASoundAreNeverAsked)
{
    open({ u"5,14,23"_s, line(u"0:01.00"_s, u"Good morning, Miss Green."_s, u"早上好，格林小姐。"_s),
        line(u"0:02.60"_s, u"Good afternoon, Miss Green."_s, u"下午好，格林小姐。"_s),
        line(u"0:15.60"_s, u"Goodbye, Miss Green."_s, u"再见，格林小姐。"_s) });
    // 1.6 s, 13 s, and a last line 15.6 s into the recording: nothing to ask.
    EXPECT_TRUE(window->table().isEmpty());
    // With nothing to ask, the status line names the unit and reports no sentences, and the main
    // panel stays hidden.
    EXPECT_EQ(window->lblstate->text(), u"Unit 1 Hello，没有可以练习的句子噢！ "_s);
    EXPECT_TRUE(window->pnlmain->isHidden());
    EXPECT_EQ(window->kind(), Tfrm_sentence_Prac::QuestionKind::None);

    // The third line now lasts 28.10 - 15.60 = 12.5 s and the fourth 2.9 s, so both are kept; the
    // closing line is 31 s long by its start.
    open({ u"5,14,23"_s, line(u"0:01.00"_s, u"Good morning, Miss Green."_s, u"早上好，格林小姐。"_s),
        line(u"0:02.60"_s, u"Good afternoon, Miss Green."_s, u"下午好，格林小姐。"_s),
        line(u"0:15.60"_s, u"I like apples very much."_s, u"我非常喜欢苹果。"_s),
        line(u"0:28.10"_s, u"Look at my school bag!"_s, u"看我的书包！"_s),
        line(u"0:31.00"_s, u"End."_s, u"完。"_s) });
    // 12.5 s is kept.
    EXPECT_EQ(tableEnglish(), (QStringList { u"I like apples very much."_s, u"Look at my school bag!"_s }));
    EXPECT_FALSE(window->pnlmain->isHidden());
}

TEST_F(SentencePractice, LinesWithoutAQuestionsPunctuationArePassedOver)
{
    // Each dropped line fails a different rule: an instruction, a unit heading with no end
    // punctuation, a line without the ＠ mark, and the closing line, 16 s long by its start.
    open({ u"5,14,23"_s, line(u"0:01.00"_s, u"Listen and repeat."_s, u"听并跟读。"_s),
        line(u"0:04.00"_s, u"Unit 1 Hello"_s, u"第一单元 你好"_s),
        line(u"0:07.00"_s, u"Hello, I'm Tom."_s, u"你好，我是汤姆。"_s),
        line(u"0:10.00"_s, u"Hi, I'm Sarah."_s, u"嗨，我是萨拉。"_s), u"[0:13.00]No translation here."_s,
        line(u"0:16.00"_s, u"The end."_s, u"结束。"_s) });
    EXPECT_EQ(tableEnglish(), (QStringList { u"Hello, I'm Tom."_s, u"Hi, I'm Sarah."_s }));
}

TEST_F(SentencePractice, AMissingTimingFileShowsTheNoSentencesLine)
{
    open({});
    EXPECT_TRUE(window->table().isEmpty());
    EXPECT_EQ(window->lblstate->text(), u"Unit 1 Hello，没有可以练习的句子噢！ "_s);
    EXPECT_TRUE(window->pnlmain->isHidden());
}

TEST_F(SentencePractice, ARightChoicePausesTwoSecondsAndCountsTheQuestion)
{
    open(FourSentences);
    ASSERT_EQ(window->table().size(), 4);
    // Three unit words: no word-gap questions.
    EXPECT_EQ(window->kind(), Tfrm_sentence_Prac::QuestionKind::SentenceChoice);
    const PracticeSentence first = window->table()[0];
    // The status line counts questions from 1, while position() counts answered ones from 0.
    EXPECT_EQ(window->lblstate->text(), u"正在进行：Unit 1 Hello的【听音练习】，当前位置：第1题，共4题。"_s);
    EXPECT_TRUE(window->lbltopic->text().isEmpty());
    // The replay button is 200 pixels wide for listening and 70 for the word-gap and translation
    // questions checked below.
    EXPECT_EQ(window->btnlesson->width(), 200);
    // Opening the window already plays the first question's sentence once, given by its start and
    // end times.
    ASSERT_EQ(segments->size(), 1);
    EXPECT_EQ(segments->last(), (QList<QVariant> { first.start, first.end }));
    EXPECT_EQ(window->question().answer, first.english);
    EXPECT_EQ(window->question().optionCount, 4);
    const int right = window->question().rightSlot;
    // Each option label puts three ideographic spaces before its sentence.
    EXPECT_EQ(window->optionLabels[size_t(right)]->text(), u"　　　"_s + first.english);

    // Clicking the label counts as choosing its option, just as checking the radio button does.
    window->optionLabels[size_t(right)]->clicked();
    EXPECT_EQ(window->position(), 1);
    EXPECT_FALSE(window->imgright->isHidden());
    EXPECT_FALSE(window->pnlmain->isEnabled());
    // A right choice disables the panel for a 2000 ms pause; the next question comes only when
    // Timer1 fires.
    EXPECT_TRUE(window->Timer1.isActive());
    EXPECT_EQ(window->Timer1.interval(), 2000);
    EXPECT_TRUE(fileNames(*sounds).last().contains(QRegularExpression(u"^right_[0-5]\\.mp3$"_s)));
    // One choice only.
    window->optionButtons[size_t(wrongSlot())]->setChecked(true);
    EXPECT_EQ(window->position(), 1);
    EXPECT_EQ(folder.dialogs.boxes.size(), 0);

    // Firing the timer by hand ends the pause: the panel is enabled again, the second question is
    // asked, and every option is unchecked and back to its plain colour.
    window->Timer1Timer();
    EXPECT_TRUE(window->imgright->isHidden());
    EXPECT_TRUE(window->pnlmain->isEnabled());
    EXPECT_EQ(window->question().answer, window->table()[1].english);
    EXPECT_EQ(window->lblstate->text(), u"正在进行：Unit 1 Hello的【听音练习】，当前位置：第2题，共4题。"_s);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(window->optionButtons[size_t(i)]->isChecked());
        EXPECT_EQ(colour(i), QColor(191, 191, 255));
    }
    // The replay button plays the sentence asked about.
    window->btnlessonClick();
    EXPECT_EQ(segments->last(), (QList<QVariant> { window->table()[1].start, window->table()[1].end }));
}

TEST_F(SentencePractice, AWrongChoiceShowsTheAnswerAndPausesFourSeconds)
{
    // Four seeds put the right answer in different slots, so the box text and highlight are
    // checked at more than one position.
    for (quint32 seed : { 1u, 2u, 3u, 4u }) {
        open(FourSentences, seed);
        const int right = window->question().rightSlot;
        window->optionButtons[size_t(wrongSlot())]->setChecked(true);
        EXPECT_EQ(window->position(), 1);
        EXPECT_FALSE(window->imgwrong->isHidden());
        EXPECT_EQ(fileNames(*sounds).last(), u"wrong.mp3"_s);
        ASSERT_FALSE(folder.dialogs.boxes.isEmpty());
        const auto box = folder.dialogs.boxes.last();
        EXPECT_EQ(box.caption, u"提示！"_s);
        // The box names the right option counted from 1, so slot 0 reads as the first item.
        EXPECT_EQ(box.text,
            u"本题的答案是第%1项，请仔细看一下噢！\r\r点击“确定”按钮，还会有4秒的记忆时间！"_s.arg(
                right + 1));
        EXPECT_EQ(colour(right), QColor(Qt::red));
        EXPECT_TRUE(window->optionLabels[size_t(right)]->font().bold());
        EXPECT_FALSE(window->pnlmain->isEnabled());
        // A wrong choice pauses 4000 ms, twice the pause after a right one, and the bold highlight
        // lasts until the timer fires.
        EXPECT_EQ(window->Timer1.interval(), 4000);
        window->Timer1Timer();
        EXPECT_FALSE(window->optionLabels[size_t(right)]->font().bold());
        EXPECT_TRUE(window->imgwrong->isHidden());
        // Closing lets WA_DeleteOnClose dispose of the window before the next seed opens a new
        // one.
        window->close();
    }
}

TEST_F(SentencePractice, WordGapsAskOnlyWholeWords)
{
    // Of these four words only Tom, bag and red occur whole, all three only in the second
    // sentence; apple occurs solely inside apples.
    folder.session.UnitEnglish = { u"apple"_s, u"Tom"_s, u"bag"_s, u"red"_s };
    open({ u"5,14,23"_s, line(u"0:01.00"_s, u"I like apples."_s, u"我喜欢苹果。"_s),
        line(u"0:04.00"_s, u"Tom's bag is red."_s, u"汤姆的书包是红色的。"_s),
        line(u"0:07.00"_s, u"It is big and blue."_s, u"它又大又蓝。"_s),
        line(u"0:10.00"_s, u"End."_s, u"完。"_s) });
    QSet<QString> gapped;
    // Restarting draws the question kind again, so across 80 seeds some draws are word gaps; other
    // kinds are skipped.
    for (quint32 seed = 1; seed <= 80; ++seed) {
        window->seed(seed);
        window->restart();
        if (window->kind() != Tfrm_sentence_Prac::QuestionKind::WordGap)
            continue;
        const QString word = window->question().answer;
        gapped.insert(word);
        const PracticeSentence &row = window->table()[window->replayIndex()];
        EXPECT_EQ(row.english, u"Tom's bag is red."_s) << word.toStdString();
        // The topic shows the sentence with the word replaced by a gap at its first whole-word
        // position.
        EXPECT_EQ(window->lbltopic->text(), gapSentence(row.english, wholeWordAt(row.english, word), word));
        EXPECT_EQ(window->btnlesson->width(), 70);
        EXPECT_EQ(segments->last(), (QList<QVariant> { row.start, row.end }));
        for (const QString &option : window->question().distractors)
            EXPECT_TRUE(folder.session.UnitEnglish.contains(option));
    }
    // "apple" is no whole word in "I like apples."; "Tom" is one before "'s".
    EXPECT_FALSE(gapped.contains(u"apple"_s));
    EXPECT_TRUE(gapped.contains(u"Tom"_s));
    window->seed(3);
    window->restart();
}

TEST_F(SentencePractice, WordsFoundNowhereEndInASentenceChoiceWithoutHanging)
{
    // Every word-gap search misses until it gives up; the kind is drawn again
    // a bounded number of times and a sentence-choice question is asked.
    folder.session.UnitEnglish = { u"zebra"_s, u"yak"_s, u"walrus"_s, u"xylophone"_s };
    open(FourSentences);
    for (quint32 seed = 1; seed <= 30; ++seed) {
        window->seed(seed);
        window->restart();
        EXPECT_EQ(window->kind(), Tfrm_sentence_Prac::QuestionKind::SentenceChoice);
        EXPECT_EQ(window->question().answer, window->table()[0].english);
    }
}

TEST_F(SentencePractice, SentencesPlayFromTheInflatedUnitRecording)
{
    // The fixture recording is stored compressed; written as the lesson's .mp3, it is what the
    // window inflates when it plays a sentence.
    writeAll(folder.session.LessonBase + u".mp3"_s, readAll(fixturePath(u"fixtures/sound/unit.mp3.z"_s)));
    open(FourSentences);
    ASSERT_EQ(window->kind(), Tfrm_sentence_Prac::QuestionKind::SentenceChoice);
    // The recording is inflated whole into the shared buffer and played from there.
    const QByteArray &mp3 = folder.session.SharedStream;
    ASSERT_GT(mp3.size(), 4);
    // An MP3 starts either with an ID3 tag or with an MPEG frame sync: 0xFF followed by a byte
    // whose top three bits are set.
    EXPECT_TRUE(mp3.startsWith("ID3") || (uchar(mp3[0]) == 0xFF && (uchar(mp3[1]) & 0xE0) == 0xE0));
}

TEST_F(SentencePractice, TwoSentencesAskTwoOptionQuestionsAndFinish)
{
    // The repeated Sarah line is kept twice, giving three rows, and each question shows only two
    // option labels.
    open({ u"5,14,23"_s, line(u"0:01.00"_s, u"Hello, I'm Tom."_s, u"你好，我是汤姆。"_s),
        line(u"0:04.00"_s, u"Hi, I'm Sarah."_s, u"嗨，我是萨拉。"_s),
        line(u"0:07.00"_s, u"Hi, I'm Sarah."_s, u"嗨，我是萨拉。"_s),
        line(u"0:10.00"_s, u"End."_s, u"完。"_s) });
    ASSERT_EQ(window->table().size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(window->question().optionCount, 2);
        EXPECT_FALSE(window->optionLabels[1]->isHidden());
        EXPECT_TRUE(window->optionLabels[2]->isHidden());
        window->optionButtons[size_t(window->question().rightSlot)]->setChecked(true);
        window->Timer1Timer();
    }
    // After the last question: No closes the window.
    EXPECT_EQ(folder.boxes(u"是否重新开始句子练习？"_s), 1);
    // The close queues a deferred deletion, so posted deletions must run before the QPointer reads
    // null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

TEST_F(SentencePractice, OneSentenceAlonePlusFewWordsGivesNoQuestion)
{
    // With one sentence and the fixture's three unit words, the window asks nothing and shows the
    // same notice as for an empty table.
    open({ u"5,14,23"_s, line(u"0:01.00"_s, u"Hello, I'm Tom."_s, u"你好，我是汤姆。"_s),
        line(u"0:04.00"_s, u"End."_s, u"完。"_s) });
    EXPECT_EQ(window->table().size(), 1);
    EXPECT_EQ(window->kind(), Tfrm_sentence_Prac::QuestionKind::None);
    EXPECT_TRUE(window->pnlmain->isHidden());
    EXPECT_EQ(window->lblstate->text(), u"Unit 1 Hello，没有可以练习的句子噢！ "_s);
}

TEST_F(SentencePractice, TranslationRunsBothWaysSilentlyAndYesReturnsToListening)
{
    open(FourSentences);
    const qsizetype played = segments->size();
    // Clicking Label6 selects the translation exercise, shows its notice and starts again at
    // position 0.
    window->Label6->clicked();
    EXPECT_TRUE(window->RBtranse->isChecked());
    EXPECT_EQ(folder.dialogs.boxes.last().caption, u"练习提示！"_s);
    EXPECT_TRUE(folder.dialogs.boxes.last().text.startsWith(u"下面开始进入“翻译练习”"_s));
    EXPECT_EQ(window->position(), 0);
    QSet<Tfrm_sentence_Prac::QuestionKind> kinds;
    // The queued Yes answers the restart box that follows the last question.
    folder.dialogs.answers = { BoxAnswer::Yes };
    for (int i = 0; i < 4; ++i) {
        const PracticeSentence row = window->table()[i];
        // Translation questions play no sentence, so the segment count stays where opening left
        // it.
        EXPECT_EQ(segments->size(), played); // translation plays nothing by itself
        kinds.insert(window->kind());
        EXPECT_EQ(window->btnlesson->width(), 70);
        if (window->kind() == Tfrm_sentence_Prac::QuestionKind::EnglishToChinese) {
            EXPECT_EQ(window->lbltopic->text(), row.english);
            EXPECT_EQ(window->question().answer, row.chinese);
        } else {
            EXPECT_EQ(window->kind(), Tfrm_sentence_Prac::QuestionKind::ChineseToEnglish);
            EXPECT_EQ(window->lbltopic->text(), row.chinese);
            EXPECT_EQ(window->question().answer, row.english);
        }
        window->optionButtons[size_t(window->question().rightSlot)]->setChecked(true);
        window->Timer1Timer();
    }
    // With seed 1, both translation directions turn up across the four questions.
    EXPECT_EQ(kinds.size(), 2);
    // Yes after the last question: the listening exercise, with its notice.
    EXPECT_EQ(folder.boxes(u"是否重新开始句子练习？"_s), 1);
    // Answering Yes restarts in listening: rbLesson is selected and the listening notice is shown.
    EXPECT_TRUE(window->rbLesson->isChecked());
    EXPECT_EQ(folder.dialogs.boxes.last().text, u"下面开始进入“听音练习”，点击“确定”将从新开始练习！"_s);
    EXPECT_EQ(window->position(), 0);
    EXPECT_EQ(window->kind(), Tfrm_sentence_Prac::QuestionKind::SentenceChoice);
}

TEST_F(SentencePractice, SwitchingExercisesDropsAPendingPause)
{
    open(FourSentences);
    // A right choice starts the pause; switching exercises stops it and undoes its effects, so no
    // pause carries into the new exercise.
    window->optionButtons[size_t(window->question().rightSlot)]->setChecked(true);
    ASSERT_TRUE(window->Timer1.isActive());
    window->RBtranse->setChecked(true);
    EXPECT_FALSE(window->Timer1.isActive());
    EXPECT_TRUE(window->pnlmain->isEnabled());
    EXPECT_TRUE(window->imgright->isHidden());
    EXPECT_EQ(window->position(), 0);
}

TEST_F(SentencePractice, TheFontListSizesTheQuestionAndItsOptions)
{
    open(FourSentences);
    // Room enough for every sentence on one line at the largest size.
    window->resize(1400, 900);
    // The combo box lists the default 22 first, then the other sizes in rising order.
    const int sizes[] = { 22, 18, 26, 30, 36, 44 };
    ASSERT_EQ(window->cmb_zihao->count(), 6);
    EXPECT_EQ(window->cmb_zihao->itemText(0), u"默认句子字号(22号)"_s);
    for (int i = 0; i < 6; ++i) {
        // Each item sets the same size on the topic and on every option label.
        window->cmb_zihaoChange(i);
        EXPECT_EQ(window->lbltopic->font().pointSize(), sizes[i]);
        for (auto *label : window->optionLabels)
            EXPECT_EQ(label->font().pointSize(), sizes[i]);
    }
}

TEST_F(SentencePractice, LongSentencesAtALargeSizeStayInViewInASmallWindow)
{
    open({ u"5,14,23"_s,
        line(u"0:01.00"_s, u"Look at the big yellow school bus over there, Miss White."_s,
            u"看那边那辆黄色的大校车，怀特老师。"_s),
        line(u"0:04.00"_s, u"My grandmother likes to drink hot green tea every morning."_s,
            u"我的奶奶每天早上喜欢喝热绿茶。"_s),
        line(u"0:07.00"_s, u"There are twenty-six children in our English class this year."_s,
            u"今年我们英语班有二十六个孩子。"_s),
        line(u"0:10.00"_s, u"Would you like some bread and milk for your breakfast today?"_s,
            u"今天早餐你想吃些面包喝些牛奶吗？"_s),
        line(u"0:13.00"_s, u"The end."_s, u"结束。"_s) });
    // The content panel of a main window of 860 x 600.
    window->resize(650, 430);
    const int sizes[] = { 22, 18, 26, 30, 36, 44 };
    for (const int item : { 0, 3, 5 }) {
        window->cmb_zihaoChange(item);
        // A label may get a smaller size than the item asks for but never a larger one, and all
        // options share the same size.
        for (const QLabel *label : window->optionLabels) {
            EXPECT_TRUE(showsAllOf(label)) << item << " " << label->text().toStdString();
            EXPECT_LE(label->font().pointSize(), sizes[item]);
            // The options keep one size.
            EXPECT_EQ(label->font().pointSize(), window->optionLabels[0]->font().pointSize());
        }
    }
    // The status line keeps its end, the question count, in view.
    EXPECT_TRUE(window->lblstate->text().endsWith(u"共4题。"_s));
    EXPECT_TRUE(showsAllOf(window->lblstate));

    // The right option turned bold after a wrong choice still fits.
    window->cmb_zihaoChange(3);
    window->Label6->clicked();
    // Each wrong choice bolds the right option, which widens it, so fitting is checked again while
    // it is bold.
    for (int i = 0; i < 4; ++i) {
        window->optionButtons[size_t(wrongSlot())]->setChecked(true);
        EXPECT_TRUE(window->optionLabels[size_t(window->question().rightSlot)]->font().bold());
        for (const QLabel *label : window->optionLabels)
            EXPECT_TRUE(showsAllOf(label)) << label->text().toStdString();
        EXPECT_TRUE(showsAllOf(window->lbltopic)) << window->lbltopic->text().toStdString();
        EXPECT_TRUE(showsAllOf(window->lblstate));
        window->Timer1Timer();
    }

    // Short ones keep the tails of their commas.
    open({ u"5,14,23"_s, line(u"0:01.00"_s, u"No, I don't."_s, u"不，我不。"_s),
        line(u"0:04.00"_s, u"Yes, I do."_s, u"是的，我是。"_s),
        line(u"0:07.00"_s, u"Hello, Sam."_s, u"你好，萨姆。"_s),
        line(u"0:10.00"_s, u"Good, thank you."_s, u"好，谢谢你。"_s),
        line(u"0:13.00"_s, u"The end."_s, u"结束。"_s) });
    window->resize(650, 430);
    window->cmb_zihaoChange(5);
    for (const QLabel *label : window->optionLabels)
        EXPECT_TRUE(showsAllOf(label)) << label->text().toStdString();
}

TEST_F(SentencePractice, TheHintStaysBesideTheReplayButtonWhateverItsWidth)
{
    open(FourSentences);
    // Translation narrows the replay button to 70 pixels.
    window->Label6->clicked();
    ASSERT_EQ(window->btnlesson->width(), 70);
    // Laid out again while the button is narrow, then widened for listening.
    window->resize(900, 640);
    window->Label5->clicked();
    ASSERT_EQ(window->kind(), Tfrm_sentence_Prac::QuestionKind::SentenceChoice);
    ASSERT_EQ(window->btnlesson->width(), 200);
    EXPECT_GT(window->lblfirsttop->x(), window->btnlesson->geometry().right());
    EXPECT_EQ(window->lblfirsttop->text(), u"（只有1次选择机会噢）"_s);
    // And back: the hint moves up to the narrow button.
    window->Label6->clicked();
    // In translation the hint sits 20 pixels right of the button's right edge.
    EXPECT_EQ(window->lblfirsttop->x(), window->btnlesson->geometry().right() + 20);
}

} // namespace
