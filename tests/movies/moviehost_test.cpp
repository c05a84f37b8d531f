/*
 * Tests MovieHost, which turns the commands a MoviePlayer emits into option changes, window calls,
 * drill timers, message boxes and word-book records. The fixture writes one recorder.qml fixture
 * under every drill movie's name in a temporary program folder. It also writes a three-word unit
 * and its XML word book, then builds a host that drives a real player, a FakeWindow and
 * ScriptedDialogs, seeded for repeatable draws. Tests emit commandReceived as a movie would and
 * call the host's timer slots directly. They then read the properties the recorder exposes through
 * movieRoot, along with the window's calls and sounds, the dialogs and the word-book attributes.
 * The last tests call the question helpers makeLetterQuestion, placeChoices and drawDistractors on
 * their own.
 */
#include "content/wordbookstore.h"
#include "movies/drillquestions.h"
#include "movies/moviehost.h"
#include "movies/player/movieplayer.h"
#include "scripteddialogs.h"
#include "session/session.h"
#include "testsupport.h"

#include <QFile>
#include <QFileInfo>
#include <QQuickItem>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using qb::BoxAnswer;

namespace
{

/// Records what the host asks of its window.
struct FakeWindow : qb::MovieHostWindow {
    // Names of the window methods the host called, in order, so a test can check both which calls
    // came and their sequence.
    QStringList calls;
    QStringList sounds;
    // -1 means the host never called the progress methods.
    int progressMaximum = -1;
    int progressPosition = -1;
    QString progressHint;
    bool progressVisible = false;

    void openPointReading() override { calls << u"openPointReading"_s; }
    void openLessonText() override { calls << u"openLessonText"_s; }
    void openWordDetail() override { calls << u"openWordDetail"_s; }
    void openSpelling() override { calls << u"openSpelling"_s; }
    void wordStudyClick() override { calls << u"wordStudyClick"_s; }
    void wordPracticeClick() override { calls << u"wordPracticeClick"_s; }
    void placeMovie() override { calls << u"placeMovie"_s; }
    void showProgress(int maximum, const QString &hint) override
    {
        progressMaximum = maximum;
        progressHint = hint;
        progressVisible = true;
    }
    void setProgress(int position, const QString &hint) override
    {
        progressPosition = position;
        progressHint = hint;
    }
    void hideProgress() override { progressVisible = false; }
    void playSound(const QString &path) override { sounds << path; }
    // No parent, so the scripted dialogs are built without a window.
    QWidget *dialogParent() override { return nullptr; }
};

/// A program folder whose movies all are the recorder, a unit of words and
/// its word book, and a host driving a real player.
struct HostFixture : ::testing::Test {
    QTemporaryDir dir;
    qb::Session g;
    qb::MoviePlayer player;
    FakeWindow window;
    qb::test::ScriptedDialogs dialogs;
    qb::WordBookStore books;
    std::unique_ptr<qb::MovieHost> host;

    HostFixture()
    {
        // One recorder stands in for every drill movie, so each load gives a root with the same
        // properties and log.
        const QByteArray recorder
            = qb::test::readAll(qb::test::fixturePath(u"fixtures/movies/host/recorder.qml"_s));
        for (const QString &name : { u"kwxx.dat"_s, u"sysdcxx.dat"_s, u"sysdclx.dat"_s, u"regll.txt"_s,
                 u"regjy.txt"_s, u"regbq.txt"_s, u"regty.txt"_s })
            qb::test::writeAll(dir.filePath(u"Data/systxt/"_s + name), recorder);
        g.root = qb::ContentRoot(dir.path());
        g.UrlRoot = g.root.urlRoot();
        // The player resolves movies under Data, where the recorder copies were written.
        player.setContentRoot(dir.filePath(u"Data"_s));
        g.CurEdition = u"PQ"_s;
        g.CourseTitle = u"Unit 1 Hello"_s;
        g.WordBookPath = dir.filePath(u"Data/PQ/xml/hanzi1.xml"_s);
        setUnit({ u"apple"_s, u"book"_s, u"cat"_s }, { u"苹果"_s, u"书"_s, u"猫"_s });
        host = std::make_unique<qb::MovieHost>(player, g, books, dialogs, window);
        // A fixed seed makes the shuffles, distractors and slots in the drills repeat from run to
        // run.
        host->setRandomSeed(1);
    }

    /// The unit's lists and a word book with one element per word, at
    /// positions 1, 2, 3 … (a comment takes position 0).
    void setUnit(const QStringList &english, const QStringList &chinese)
    {
        g.UnitEnglish = english;
        g.UnitChinese = chinese;
        g.UnitNodeIndex.clear();
        // Line layout: 0 the XML declaration, 1 <hanzi>, 2 the comment. Word i then sits on line i
        // + 2, which record depends on.
        QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<hanzi>\n<!-- words -->\n";
        for (qsizetype i = 0; i < english.size(); ++i) {
            // Node indices "1", "2", "3" are the element positions of the unit's words in the
            // book.
            g.UnitNodeIndex << QString::number(i + 1);
            // The English attribute holds the word's UTF-8 bytes in Base64.
            xml += "<lesson101 English=\"" + english[i].toUtf8().toBase64() + "\"/>\n";
        }
        xml += "</hanzi>\n";
        qb::test::writeAll(g.WordBookPath, xml);
    }

    /// The attributes the word book holds for the word at `position`.
    QString record(int position) const
    {
        const QString xml = QString::fromUtf8(qb::test::readAll(g.WordBookPath));
        const QStringList lines = xml.split(u'\n');
        const QString line = lines.value(position + 2);
        QStringList parts;
        // Attributes come in a fixed order and absent ones are left out, so a word with nothing
        // recorded yields an empty string.
        for (const char *name : { "Fav", "TestTotal", "TestRight" }) {
            const QRegularExpression re(QString::fromLatin1(name) + u"=\"([^\"]*)\""_s);
            const QRegularExpressionMatch m = re.match(line);
            if (m.hasMatch())
                parts << QString::fromLatin1(name) + u'=' + m.captured(1);
        }
        return parts.join(u' ');
    }

    // Returns an empty string for a missing property; movieRoot is null when no movie has loaded,
    // and the tests only call this after one has.
    QString var(const char *name) const { return player.movieRoot()->property(name).toString(); }
    QString log() const { return var("log"); }
    QString movie() const { return QFileInfo(player.moviePath()).fileName(); }
    // The file URL of the edition's sound for a word or a Chinese text, used to compare with the
    // movie's sound properties.
    QString sound(const QString &text) const { return g.root.fileUrl(g.root.textSound(g.CurEdition, text)); }
    void send(const QString &command, const QString &argument = {})
    {
        // Emits the signal as a loaded movie would, so the host handles it exactly as in the
        // program.
        Q_EMIT player.commandReceived(command, argument);
    }
};

} // namespace

// The cases run in sequence, each starting from the globals the previous case left. Only
// all-lowercase names act: "ChkQuick" and "CHKNOTCHINESE" leave every value as it was. Before any
// command ReadChinese and QuickMode are "0" and AutoNewWord is 0.
TEST_F(HostFixture, OptionCommandsSetTheirGlobalsAndNamesAreCaseSensitive)
{
    const struct {
        QString command;
        QString readChinese, quickMode;
        int autoNewWord;
    } cases[] = {
        { u"chkquick"_s, u"0"_s, u"1"_s, 0 },
        { u"chkchinese"_s, u"1"_s, u"1"_s, 0 },
        { u"chkautosz"_s, u"1"_s, u"1"_s, 1 },
        { u"ChkQuick"_s, u"1"_s, u"1"_s, 1 },
        { u"chknotquick"_s, u"1"_s, u"0"_s, 1 },
        { u"CHKNOTCHINESE"_s, u"1"_s, u"0"_s, 1 },
        { u"chknotchinese"_s, u"0"_s, u"0"_s, 1 },
        { u"chknoautosz"_s, u"0"_s, u"0"_s, 0 },
        { u"no_such_command"_s, u"0"_s, u"0"_s, 0 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command.toStdString());
        send(c.command);
        EXPECT_EQ(g.ReadChinese, c.readChinese);
        EXPECT_EQ(g.QuickMode, c.quickMode);
        EXPECT_EQ(g.AutoNewWord, c.autoNewWord);
    }
    // Drill commands in other cases load no movie, call nothing and record nothing either.
    for (const QString &name : { u"BtnTwdd"_s, u"Study_Jiyi"_s, u"btnRight"_s, u"STUDY_LIULAN"_s })
        send(name, u"buquanword"_s);
    EXPECT_TRUE(window.calls.isEmpty());
    EXPECT_EQ(player.movieRoot(), nullptr);
    EXPECT_EQ(record(1), QString());
}

TEST_F(HostFixture, WindowCommandsGoToTheWindow)
{
    const struct {
        QString command;
        QString call;
    } cases[] = {
        { u"btntwdd"_s, u"openPointReading"_s },
        { u"btnwbdd"_s, u"openLessonText"_s },
        { u"study_xiangjie"_s, u"openWordDetail"_s },
        { u"study_pinxie"_s, u"openSpelling"_s },
        { u"btn_practice_exit"_s, u"wordPracticeClick"_s },
    };
    for (const auto &c : cases) {
        window.calls.clear();
        // Each of these commands makes exactly one window call and nothing more.
        send(c.command);
        EXPECT_EQ(window.calls, QStringList { c.call }) << c.command.toStdString();
    }
}

TEST_F(HostFixture, BrowseShowsEachWordThenAsksToStartAgainOnTheFourthTick)
{
    // A picture for "book" only, so one word is shown with a picture and the others without.
    qb::test::writeAll(dir.filePath(u"Data/picture/book.png"_s), "png");
    send(u"study_liulan"_s);
    EXPECT_EQ(movie(), u"regll.txt"_s);
    EXPECT_EQ(window.calls, QStringList { u"placeMovie"_s });
    // Browsing sets Chinese reading on and quick mode off before the first word, whatever the
    // options were.
    EXPECT_EQ(g.ReadChinese, u"1"_s);
    EXPECT_EQ(g.QuickMode, u"0"_s);
    EXPECT_TRUE(window.progressVisible);
    EXPECT_EQ(window.progressMaximum, 3);
    EXPECT_EQ(window.progressHint, u"学习内容：【Unit 1 Hello】，当前是第1个，字词总量：3"_s);
    EXPECT_TRUE(host->tim_word1.isActive());
    // The first word waits for a short 50 ms tick; the tick then sets the real pace.
    EXPECT_EQ(host->tim_word1.interval(), 50);

    host->tim_word1Timer();
    EXPECT_EQ(var("str_word"), u"apple"_s);
    EXPECT_EQ(var("str_word_img"), u"2"_s);
    EXPECT_EQ(var("str_chinese"), u"苹果"_s);
    EXPECT_EQ(var("str_read"), u"1"_s);
    EXPECT_EQ(var("str_quick"), u"0"_s);
    EXPECT_EQ(var("str_yingyu"), sound(u"apple"_s));
    EXPECT_EQ(var("str_hanzi"), sound(u"苹果"_s));
    EXPECT_TRUE(var("str_yingyu").startsWith(u"file:///"_s));
    EXPECT_EQ(log(), u"goto0;call1(apple);play;"_s);
    // The pace follows the options: 11000 ms for Chinese without quick mode, 8000 ms for quick
    // with Chinese, and 6500 ms for quick without Chinese.
    EXPECT_EQ(host->tim_word1.interval(), 11000);
    EXPECT_EQ(window.progressPosition, 1);

    // The pace follows the options the movie sends.
    send(u"chkquick"_s);
    host->tim_word1Timer();
    EXPECT_EQ(host->tim_word1.interval(), 8000);
    EXPECT_EQ(var("str_word"), u"book"_s);
    // "1" means a picture exists and str_word_path holds its URL; "2", as for apple, means there
    // is none.
    EXPECT_EQ(var("str_word_img"), u"1"_s);
    EXPECT_EQ(var("str_word_path"), g.root.fileUrl(dir.filePath(u"Data/picture/book.png"_s)));
    // After chkquick the Chinese text of the word is left empty.
    EXPECT_EQ(var("str_chinese"), QString());
    EXPECT_EQ(window.progressHint, u"学习内容：【Unit 1 Hello】，当前是第2个，字词总量：3"_s);

    send(u"chknotchinese"_s);
    host->tim_word1Timer();
    EXPECT_EQ(host->tim_word1.interval(), 6500);
    EXPECT_EQ(var("str_word"), u"cat"_s);
    EXPECT_EQ(window.progressPosition, 3);
    EXPECT_TRUE(dialogs.boxes.isEmpty());

    // Fourth tick: the question; Cancel stops browsing.
    dialogs.answers = { BoxAnswer::Cancel };
    // The fourth tick comes after all three words, so it asks instead of showing a word. Cancel
    // stops the timer and the movie.
    host->tim_word1Timer();
    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_EQ(dialogs.boxes[0].caption, u"单词学习完毕！"_s);
    EXPECT_EQ(dialogs.boxes[0].buttons, qb::BoxButtons::OkCancel);
    EXPECT_EQ(dialogs.boxes[0].icon, qb::BoxIcon::Question);
    EXPECT_FALSE(host->tim_word1.isActive());
    EXPECT_TRUE(log().endsWith(u"stop;"_s));

    // OK starts again: the first word comes one interval later.
    host->tim_word1.start();
    // The counter is set back to 3 so that the next tick asks again, this time answered with OK.
    host->browseCounter = 3;
    dialogs.answers = { BoxAnswer::Ok };
    host->tim_word1Timer();
    EXPECT_TRUE(host->tim_word1.isActive());
    // OK keeps the timer running and restarts the movie, and the first word comes one tick later.
    EXPECT_TRUE(log().endsWith(u"stop;play;"_s));
    host->tim_word1Timer();
    EXPECT_EQ(var("str_word"), u"apple"_s);

    send(u"btn_study_exit"_s);
    EXPECT_FALSE(host->tim_word1.isActive());
    // Leaving resets the interval to 50 ms and the counter to 0, hides the progress, and hands
    // control back through wordStudyClick.
    EXPECT_EQ(host->tim_word1.interval(), 50);
    EXPECT_EQ(host->browseCounter, 0);
    EXPECT_FALSE(window.progressVisible);
    EXPECT_EQ(window.calls.last(), u"wordStudyClick"_s);
}

TEST_F(HostFixture, MemorisingEndsOnlyWhenEveryWordIsRemembered)
{
    send(u"study_jiyi"_s);
    EXPECT_EQ(movie(), u"regjy.txt"_s);
    EXPECT_EQ(window.calls, QStringList { u"placeMovie"_s });
    EXPECT_EQ(var("str_word"), u"apple"_s);
    EXPECT_EQ(var("txttotal"), u"3"_s);
    EXPECT_EQ(var("str_read"), u"0"_s);
    EXPECT_EQ(var("str_hanzi"), sound(u"苹果"_s));
    // Memorising shows the first word at once, with no timer, and sets AutoNewWord to 1.
    EXPECT_EQ(log(), u"call1(apple);play;"_s);
    EXPECT_EQ(g.AutoNewWord, 1);

    // Never remembered: the words go round and round.
    for (int round = 0; round < 7; ++round) {
        send(u"btnnorember"_s);
        ASSERT_TRUE(host->tim_word_rember.isActive());
        EXPECT_EQ(host->tim_word_rember.interval(), 1500);
        host->tim_word_remberTimer();
        EXPECT_FALSE(host->tim_word_rember.isActive());
        // Each "not remembered" moves the current word to the end, so round 0 shows book, round 1
        // cat, and so on. The count stays 3 because nothing leaves the queue.
        EXPECT_EQ(var("str_word"), g.UnitEnglish[(round + 1) % 3]);
        EXPECT_EQ(var("txttotal"), u"3"_s);
    }
    EXPECT_TRUE(dialogs.boxes.isEmpty());
    // Each word not remembered went into the new-word book, and nothing else changed.
    for (int position = 1; position <= 3; ++position)
        EXPECT_EQ(record(position), u"Fav=1"_s);

    send(u"chknoautosz"_s);
    // The book is rewritten so that the next check shows only what happens with AutoNewWord off.
    setUnit(g.UnitEnglish, g.UnitChinese);
    // After seven rounds the queue is book, cat, apple, so moving book last gives cat, apple,
    // book.
    send(u"btnnorember"_s); // "book" goes last, and no record changes
    host->tim_word_remberTimer();
    EXPECT_EQ(host->norember_yingyu, (QStringList { u"cat"_s, u"apple"_s, u"book"_s }));
    EXPECT_EQ(host->norember_hanzi, (QStringList { u"猫"_s, u"苹果"_s, u"书"_s }));
    EXPECT_EQ(record(2), QString());

    for (int i = 0; i < 3; ++i) {
        // Each "remembered" removes one word. The third leaves the queue empty, and that timer
        // tick ends the drill.
        send(u"btnrember"_s);
        host->tim_word_remberTimer();
    }
    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_EQ(dialogs.boxes[0].caption, u"学习说明！"_s);
    EXPECT_TRUE(dialogs.boxes[0].text.startsWith(u"本单元的单词你已经全部掌握"_s));
    EXPECT_EQ(window.calls.last(), u"wordStudyClick"_s);
}

TEST_F(HostFixture, EmptyQueueEdges)
{
    // btnnorember on an empty queue only starts the timer, which ends the drill.
    send(u"btnnorember"_s);
    EXPECT_TRUE(host->tim_word_rember.isActive());
    host->tim_word_remberTimer();
    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_EQ(window.calls, QStringList { u"wordStudyClick"_s });

    // btnbuquan_notright on an empty queue does nothing at all.
    send(u"btnbuquan_notright"_s);
    EXPECT_TRUE(window.sounds.isEmpty());
    EXPECT_EQ(record(1), QString());

    // btnright with an unknown argument: record and queue, no timer.
    host->norember_yingyu = { u"book"_s, u"cat"_s };
    host->norember_hanzi = { u"书"_s, u"猫"_s };
    // An argument naming no drill still records a right answer for the front word, book at
    // position 2, and removes it. No timer starts and no sound plays.
    send(u"btnright"_s, u"whatever"_s);
    EXPECT_EQ(record(2), u"TestTotal=1 TestRight=1"_s);
    EXPECT_EQ(host->norember_yingyu, QStringList { u"cat"_s });
    for (QTimer *timer : { &host->tim_word_rember, &host->tim_buquanword, &host->tim_pinxieword,
             &host->tim_word_lessonchoice })
        EXPECT_FALSE(timer->isActive());
    EXPECT_TRUE(window.sounds.isEmpty());
}

TEST_F(HostFixture, LetterFillingOfI)
{
    setUnit({ u"I"_s }, { u"我"_s });
    send(u"study_buquanword"_s);
    EXPECT_EQ(movie(), u"regbq.txt"_s);
    // The movie loads without placeMovie.
    EXPECT_TRUE(window.calls.isEmpty()); // letter filling keeps the movie where it is
    EXPECT_EQ(g.AutoNewWord, 1);
    ASSERT_TRUE(host->tim_buquanword.isActive());
    EXPECT_EQ(host->tim_buquanword.interval(), 1100);
    EXPECT_EQ(log(), QString()); // the first question comes from the timer

    // Every seed gives a one-letter word whose only letter is hidden. It shows as "__", the answer
    // "I" goes into slot txt<key>, and the other three slots hold DistractorLetters in order.
    for (quint32 seed = 0; seed < 40; ++seed) {
        host->setRandomSeed(seed);
        host->tim_buquanwordTimer();
        // The question timer fires only once; it stops after the tick.
        EXPECT_FALSE(host->tim_buquanword.isActive());
        EXPECT_EQ(var("str_word"), u"__"_s);
        const QString key = var("str_key");
        ASSERT_EQ(key.size(), 1);
        const QString keyVariable = u"txt"_s + key;
        EXPECT_EQ(var(keyVariable.toLatin1().constData()), u"I"_s);
        QStringList others;
        for (const char *slot : { "txta", "txtb", "txtc", "txtd" })
            if (QString::fromLatin1(slot) != keyVariable)
                others << var(slot);
        EXPECT_EQ(others, g.DistractorLetters);
        EXPECT_EQ(others.size(), 3);
        EXPECT_EQ(QSet<QString>(others.begin(), others.end()).size(), 3);
        for (const QString &letter : others)
            EXPECT_TRUE(letter.size() == 1 && letter.at(0).isLower()) << letter.toStdString();
        EXPECT_EQ(var("str_yingyu"), sound(u"I"_s));
        EXPECT_EQ(var("txttotal"), u"1"_s);
    }
    EXPECT_TRUE(log().endsWith(u"goto0;call1(__);play;"_s));

    // A wrong letter: TestTotal and (new-word flag on) Fav, a "think" sound, same question.
    send(u"btnbuquan_notright"_s);
    // A wrong letter adds TestTotal, and Fav too while AutoNewWord is on. The question stays and
    // no timer starts.
    EXPECT_EQ(record(1), u"Fav=1 TestTotal=1"_s);
    ASSERT_EQ(window.sounds.size(), 1);
    EXPECT_TRUE(QRegularExpression(u"/Data/sndsoft/think[0-3]\\.mp3$"_s).match(window.sounds[0]).hasMatch())
        << window.sounds[0].toStdString();
    EXPECT_FALSE(host->tim_buquanword.isActive());
    send(u"chknoautosz"_s);
    setUnit({ u"I"_s }, { u"我"_s });
    send(u"btnbuquan_notright"_s);
    // With AutoNewWord off, only TestTotal is added to the freshly written book.
    EXPECT_EQ(record(1), u"TestTotal=1"_s);

    send(u"btnright"_s, u"buquanword"_s);
    // The right answer adds to both counts: the earlier wrong attempt gives 2 in total and 1
    // right.
    EXPECT_EQ(record(1), u"TestTotal=2 TestRight=1"_s);
    EXPECT_TRUE(host->tim_buquanword.isActive());
    // The queue is now empty, so the timer tick ends the practice with a box and
    // wordPracticeClick.
    host->tim_buquanwordTimer();
    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_EQ(dialogs.boxes[0].caption, u"学习说明！"_s);
    EXPECT_EQ(window.calls.last(), u"wordPracticeClick"_s);
}

TEST_F(HostFixture, LetterFillingHidesOneCharacterAnywhere)
{
    QRandomGenerator random(7);
    QSet<QString> shown;
    for (int i = 0; i < 200; ++i) {
        // Any single character can be hidden, the space included, and the hidden one becomes "__".
        // The answer never appears among the distractors.
        const qb::LetterQuestion q = qb::makeLetterQuestion(u"a b"_s, random);
        shown.insert(q.shown);
        EXPECT_FALSE(q.distractors.contains(q.answer));
    }
    EXPECT_EQ(shown, (QSet<QString> { u"__ b"_s, u"a__b"_s, u"a __"_s }));
}

TEST_F(HostFixture, ListenAndChooseNeedsFourWords)
{
    // Three words are too few for four choices: only a box appears, and no movie or window call
    // follows.
    send(u"study_tingyin"_s);
    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_EQ(dialogs.boxes[0].caption, u"听音练习说明！"_s);
    EXPECT_EQ(dialogs.boxes[0].text,
        u"本单元中单词数量少于4个，无法进行听音训练！\r请选择其它单元进行相关单词的练习！"_s);
    EXPECT_EQ(player.movieRoot(), nullptr);
    EXPECT_TRUE(window.calls.isEmpty());

    setUnit({ u"apple"_s, u"book"_s, u"cat"_s, u"dog"_s }, { u"苹果"_s, u"书"_s, u"猫"_s, u"狗"_s });
    send(u"study_tingyin"_s);
    EXPECT_EQ(dialogs.boxes.size(), 1);
    EXPECT_EQ(movie(), u"regty.txt"_s);
    EXPECT_EQ(window.calls, QStringList { u"placeMovie"_s });
    // By default the English word is spoken and shown, and the four Chinese texts of the unit are
    // the choices.
    EXPECT_EQ(var("txtspeek"), u"apple"_s);
    EXPECT_EQ(var("str_key"), u"苹果"_s);
    EXPECT_EQ(var("str_word_path"), sound(u"apple"_s));
    const QStringList choices { var("txt1"), var("txt2"), var("txt3"), var("txt4") };
    EXPECT_EQ(QSet<QString>(choices.begin(), choices.end()),
        (QSet<QString> { u"苹果"_s, u"书"_s, u"猫"_s, u"狗"_s }));
    EXPECT_EQ(log(), u"call0(apple);play;"_s);

    // A right answer records at position 1, plays one of right_0 to right_5, and starts a 1500 ms
    // timer that fires once for the next word.
    send(u"btnright"_s, u"tingyinlianxi"_s);
    EXPECT_EQ(record(1), u"TestTotal=1 TestRight=1"_s);
    ASSERT_EQ(window.sounds.size(), 1);
    EXPECT_TRUE(QRegularExpression(u"/Data/sndsoft/right_[0-5]\\.mp3$"_s).match(window.sounds[0]).hasMatch());
    ASSERT_TRUE(host->tim_word_lessonchoice.isActive());
    EXPECT_EQ(host->tim_word_lessonchoice.interval(), 1500);
    host->tim_word_lessonchoiceTimer();
    EXPECT_FALSE(host->tim_word_lessonchoice.isActive());
    EXPECT_EQ(var("txtspeek"), u"book"_s);
    // The count shows the words left in the queue, 3 after apple.
    EXPECT_EQ(var("txttotal"), u"3"_s);

    host->norember_yingyu.clear();
    host->norember_hanzi.clear();
    // Called directly on an empty queue, it ends the practice at once.
    host->showListenQuestion();
    ASSERT_EQ(dialogs.boxes.size(), 2);
    EXPECT_TRUE(dialogs.boxes[1].text.startsWith(u"本单元单词的听音练习已经练习完毕"_s));
    EXPECT_EQ(window.calls.last(), u"wordPracticeClick"_s);
}

TEST_F(HostFixture, ListenAndChooseInChineseOffersEnglishWords)
{
    setUnit({ u"apple"_s, u"book"_s, u"cat"_s, u"dog"_s, u"egg"_s },
        { u"苹果"_s, u"书"_s, u"猫"_s, u"狗"_s, u"蛋"_s });
    send(u"study_tingyin"_s);
    // chkchinese swaps the roles: the Chinese is spoken, and the English words of the unit become
    // the four distinct choices.
    send(u"chkchinese"_s);
    host->showListenQuestion();
    EXPECT_EQ(var("str_read"), u"1"_s);
    EXPECT_EQ(var("txtspeek"), u"苹果"_s);
    EXPECT_EQ(var("str_key"), u"apple"_s);
    EXPECT_EQ(var("str_word_path"), sound(u"苹果"_s));
    const QStringList choices { var("txt1"), var("txt2"), var("txt3"), var("txt4") };
    EXPECT_TRUE(choices.contains(u"apple"_s));
    for (const QString &choice : choices)
        EXPECT_TRUE(g.UnitEnglish.contains(choice)) << choice.toStdString();
    EXPECT_EQ(QSet<QString>(choices.begin(), choices.end()).size(), 4);
}

TEST_F(HostFixture, TheRightChoiceIsEquallyLikelyInEachSlot)
{
    setUnit({ u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s, u"f"_s },
        { u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s });
    send(u"study_tingyin"_s);
    constexpr int Draws = 4000;
    int inSlot[4] = {};
    for (int i = 0; i < Draws; ++i) {
        // The queue does not move between calls, so the right choice is always "1", the Chinese of
        // "a". Each draw is binomial with p = 1/4: 4000 draws give a mean of 1000 and a standard
        // deviation of √750 ≈ 27.4.
        host->showListenQuestion();
        for (int slot = 0; slot < 4; ++slot)
            if (var(QByteArray("txt" + QByteArray::number(slot + 1)).constData()) == u"1"_s)
                ++inSlot[slot];
    }
    // Expected 1000 each; 4 standard deviations is about 110.
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_NEAR(inSlot[slot], Draws / 4, 110) << "slot " << slot;
}

TEST(DrillQuestions, SlotTableOrdersTheDistractors)
{
    const QStringList d { u"d1"_s, u"d2"_s, u"d3"_s };
    // The key goes to the given slot and the distractors fill the others. For slot 2 the order is
    // d2, d1, then the key, then d3, so it is not plain insertion.
    EXPECT_EQ(qb::placeChoices(u"k"_s, d, 0), (QStringList { u"k"_s, u"d1"_s, u"d2"_s, u"d3"_s }));
    EXPECT_EQ(qb::placeChoices(u"k"_s, d, 1), (QStringList { u"d1"_s, u"k"_s, u"d2"_s, u"d3"_s }));
    EXPECT_EQ(qb::placeChoices(u"k"_s, d, 2), (QStringList { u"d2"_s, u"d1"_s, u"k"_s, u"d3"_s }));
    EXPECT_EQ(qb::placeChoices(u"k"_s, d, 3), (QStringList { u"d3"_s, u"d1"_s, u"d2"_s, u"k"_s }));
}

TEST(DrillQuestions, TooFewDifferentTextsLeaveChoicesEmptyInsteadOfDrawingForever)
{
    QRandomGenerator random(3);
    const struct {
        QStringList pool;
        int distinct;
    } cases[] = {
        { { u"书"_s, u"书"_s, u"书"_s, u"书"_s }, 0 },
        { { u"书"_s, u"猫"_s, u"猫"_s, u"书"_s }, 1 },
        { { u"书"_s, u"猫"_s, u"狗"_s, u"猫"_s }, 2 },
        { { u"书"_s, u"猫"_s, u"狗"_s, u"蛋"_s }, 3 },
    };
    for (const auto &c : cases) {
        // There are always three entries. Where the pool has too few different texts besides the
        // key, the rest stay empty. For example, 书, 猫, 猫, 书 gives one filled entry, 猫.
        const QStringList d = qb::drawDistractors(c.pool, u"书"_s, random);
        ASSERT_EQ(d.size(), 3);
        QStringList filled;
        for (const QString &text : d)
            if (!text.isEmpty())
                filled << text;
        EXPECT_EQ(filled.size(), c.distinct);
        EXPECT_FALSE(filled.contains(u"书"_s));
        EXPECT_EQ(QSet<QString>(filled.begin(), filled.end()).size(), c.distinct);
    }
}

TEST_F(HostFixture, MovieSpellingDrill)
{
    host->norember_yingyu = { u"apple"_s, u"book"_s };
    host->norember_hanzi = { u"苹果"_s, u"书"_s };
    // The movie is loaded straight through the player, so the host makes no placeMovie call.
    player.loadMovie(dir.filePath(u"Data/systxt/regjy.txt"_s));

    // After two failed spellings the box names the word and moves it to the end of the queue, and
    // nothing is recorded.
    send(u"btnwrongTol"_s);
    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_EQ(dialogs.boxes[0].caption, u"拼写单词说明！"_s);
    EXPECT_EQ(dialogs.boxes[0].icon, qb::BoxIcon::Information);
    EXPECT_EQ(dialogs.boxes[0].text,
        u"这次所拼写的单词是 “apple” ，你两次都没有拼写正确噢！\r遵循更高效记忆单词的规律，本词自动加入到词库最后。\r后面在拼写本词时，一定要用心噢！\r点击“确定”按钮，继续进行练习。"_s);
    EXPECT_EQ(host->norember_yingyu, (QStringList { u"book"_s, u"apple"_s }));
    EXPECT_EQ(record(1), QString());
    ASSERT_TRUE(host->tim_pinxieword.isActive());
    EXPECT_EQ(host->tim_pinxieword.interval(), 1000);
    host->tim_pinxiewordTimer();
    EXPECT_EQ(var("str_word"), u"book"_s);
    EXPECT_EQ(var("str_chinese"), u"书"_s);
    // The count is the queue's size: two words, with apple now second.
    EXPECT_EQ(var("txttotal"), u"2"_s);

    send(u"btnright"_s, u"pinxieword"_s);
    // The right answer records at book's position, 2, and the timer brings the next word.
    EXPECT_EQ(record(2), u"TestTotal=1 TestRight=1"_s);
    EXPECT_TRUE(host->tim_pinxieword.isActive());
    host->tim_pinxiewordTimer();
    EXPECT_EQ(var("str_word"), u"apple"_s);

    send(u"btnright"_s, u"pinxieword"_s);
    // The last word answered empties the queue, and the tick ends the practice with a box.
    host->tim_pinxiewordTimer();
    ASSERT_EQ(dialogs.boxes.size(), 2);
    EXPECT_EQ(dialogs.boxes[1].caption, u"学习说明！"_s);
    EXPECT_EQ(window.calls, QStringList { u"wordPracticeClick"_s });
}

TEST_F(HostFixture, RecordsGoToTheFirstWordOfThatTextAndFailuresAreIgnored)
{
    setUnit({ u"Apple"_s, u"apple"_s, u"cat"_s }, { u"苹果"_s, u"苹果2"_s, u"猫"_s });
    host->norember_yingyu = { u"apple"_s };
    host->norember_hanzi = { u"苹果2"_s };
    // The front word "apple" with "苹果2" records at position 1, where "Apple" stands. Position 2
    // holds the same spelling and Chinese and is left untouched.
    send(u"btnright"_s, u"none"_s);
    EXPECT_EQ(record(1), u"TestTotal=1 TestRight=1"_s);
    EXPECT_EQ(record(2), QString());

    // A missing word book or a position without a word changes nothing and raises nothing.
    g.UnitNodeIndex = { u"99"_s, u"99"_s, u"99"_s };
    host->norember_yingyu = { u"cat"_s };
    send(u"btnright"_s, u"none"_s);
    g.WordBookPath = dir.filePath(u"Data/PQ/xml/missing.xml"_s);
    host->norember_yingyu = { u"cat"_s };
    send(u"btnright"_s, u"none"_s);
    EXPECT_TRUE(host->norember_yingyu.isEmpty());
    // A missing book is not created; the queue still empties.
    EXPECT_FALSE(QFile::exists(g.WordBookPath));
}
