/*
 * Runs the shipped volume-test QML movie end to end in Tfrm_zhxl. The fixture copies every .qml
 * file from ../demo/movies into Data/systxt, writes Wbook1.xml for edition PQ from a word list,
 * seeds the draw through the movie's randomSeed variable, and records every command the movie
 * sends through commandReceived. Tests find visible items by objectName, click their centres
 * through the player's view, and read root properties (screen, currentKind, currentWord,
 * currentAnswer, starCount, words). From these they check the question flow, option choice,
 * scoring, the wrong-word tally and the command sequence.
 */
#include "fakewindowopener.h"
#include "movies/player/movieplayer.h"
#include "movies/tfrm_zhxl.h"
#include "scripteddialogs.h"
#include "testservices.h"
#include "testsupport.h"

#include <QDir>
#include <QJSValue>
#include <QQuickItem>
#include <QQuickWidget>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using qb::Tfrm_zhxl;

namespace
{

struct Word {
    QString english;
    QString chinese;
};

// The defaulted == lets EXPECT_EQ compare whole QList<Command> values.
struct Command {
    QString name;
    QString argument;
    bool operator==(const Command &) const = default;
};

// gtest finds this overload by argument-dependent lookup and prints a failing Command as
// name(argument).
void PrintTo(const Command &c, std::ostream *os)
{
    *os << c.name.toStdString() << "(" << c.argument.toStdString() << ")";
}

// Escapes &, <, > and " so that word text stays valid inside an XML attribute. For example, "猫 &
// 小猫" is written as "猫 &amp; 小猫", and EachWordIsTestedOnceWithOneRightChoice checks that the movie
// reads it back with a plain "&".
QByteArray escaped(const QString &text) { return text.toHtmlEscaped().toUtf8(); }

/// Wbook<N>.xml as the content build writes it.
QByteArray trainingBook(const QList<Word> &words)
{
    // Every word goes into one unit; the volume, unit and per-word info and sound attributes are
    // the same constants for every book.
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<wbook volume=\"三年级上册\">\n"
                     "  <unit name=\"Unit 1\" title=\"Hello\">\n";
    for (const Word &w : words)
        xml += "    <word english=\"" + escaped(w.english) + "\" chinese=\"" + escaped(w.chinese)
            + "\" info=\"(n.名词)\" sound=\"x.mp3\" meaningSound=\"y.mp3\"/>\n";
    return xml + "  </unit>\n</wbook>\n";
}

// Gives word1/意思1 up to wordN/意思N, so all words and meanings differ; a count of 0 gives an empty
// list.
QList<Word> numberedWords(int count)
{
    QList<Word> words;
    for (int i = 1; i <= count; ++i)
        words.append({ u"word%1"_s.arg(i), u"意思%1"_s.arg(i) });
    return words;
}

// A depth-first search in pre-order that returns the first match. An invisible item stops the
// search for its whole subtree, so controls on screens that are not showing are never found;
// shows() and question() rely on this.
QQuickItem *findItem(QQuickItem *item, const QString &name)
{
    if (!item || !item->isVisible())
        return nullptr;
    if (item->objectName() == name)
        return item;
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children)
        if (QQuickItem *found = findItem(child, name))
            return found;
    return nullptr;
}

/// One question as the child sees it.
struct Question {
    // Read from currentKind; -1 stays only if the property is missing.
    int kind = -1;
    QString word;
    QString shown; ///< the word or meaning on show; empty when heard
    // Only options 1 to 4 that are visible, in slot order.
    QStringList options;
    bool operator==(const Question &) const = default;
};

/// The volume test window with the shipped movie over a content folder whose
/// volume 1 of PQ holds the given words; the draw is seeded.
struct VolumeTest : ::testing::Test {
    QTemporaryDir dir;
    qb::test::ScriptedDialogs dialogs;
    qb::test::TestServices t;
    qb::Session g;
    qb::test::FakeWindowOpener opener { g, t.services };
    std::unique_ptr<Tfrm_zhxl> window;
    // Filled by the connection made in open(), in arrival order, and emptied by take().
    QList<Command> commands;

    VolumeTest()
    {
        const QDir source(qb::test::fixturePath(u"../demo/movies"_s));
        // dhrz.qml is saved as dhrz.txt, the name the window loads its movie from; every other
        // file keeps its own name.
        for (const QString &file : source.entryList({ u"*.qml"_s }, QDir::Files))
            qb::test::writeAll(
                dir.filePath(u"Data/systxt/"_s + (file == u"dhrz.qml"_s ? u"dhrz.txt"_s : file)),
                qb::test::readAll(source.filePath(file)));
        g.root = qb::ContentRoot(dir.path());
        g.UrlRoot = g.root.urlRoot();
        // Edition PQ with TrainBookNo 1 makes the window read Data/PQ/XML/Wbook1.xml, which open()
        // writes.
        g.CurEdition = u"PQ"_s;
        g.TrainBookNo = 1;
        g.TrainBookName = u"三年级上册"_s;
    }

    /// Opens the window on `words`; false when the movie did not load cleanly.
    bool open(const QList<Word> &words, const QString &seed = u"7"_s)
    {
        // The folder is spelt as the window hands it to the movie.
        qb::test::writeAll(dir.filePath(u"Data/PQ/XML/Wbook1.xml"_s), trainingBook(words));
        // stderr is captured across construction and showing, so any warning the QML engine prints
        // while loading fails the test through the check on `errors`.
        testing::internal::CaptureStderr();
        // Made directly rather than through the factories. Assigning it destroys any earlier
        // window, so open() can be called again within one test.
        window = std::make_unique<Tfrm_zhxl>(g, t.services);
        QObject::connect(
            window->flashbg, &qb::MoviePlayer::commandReceived, [this](const QString &c, const QString &a) {
                commands.append({ c, a });
            });
        // Set before show() so that the draw made when the window shows uses this seed.
        window->flashbg->setVariable(u"randomSeed"_s, seed);
        window->resize(860, 620);
        window->show();
        // Waits until the window is exposed so that the view can receive the simulated mouse
        // clicks.
        const bool exposed = QTest::qWaitForWindowExposed(window.get());
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(errors, std::string());
        // False when the window never appeared, the movie has no root, or anything was printed to
        // stderr.
        return exposed && root() && errors.empty();
    }

    QQuickItem *root() const { return window->flashbg->movieRoot(); }
    // Names the visible stage, such as "start", "question", "end" or "empty".
    QString screen() const { return root()->property("screen").toString(); }
    QQuickItem *item(const QString &name) const { return findItem(root(), name); }
    bool shows(const QString &name) const { return item(name) != nullptr; }

    // A failed ASSERT here ends only this helper; the test itself goes on.
    void click(const QString &name)
    {
        QQuickItem *target = item(name);
        ASSERT_NE(target, nullptr) << name.toStdString();
        QList<QQuickItem *> chain;
        for (QQuickItem *p = target; p; p = p->parentItem())
            chain.prepend(p);
        // Polishes the item and its ancestors from the root down, so that layouts are settled
        // before the item's centre is mapped into scene coordinates.
        for (QQuickItem *p : chain)
            p->ensurePolished();
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        // The click goes to the QQuickWidget, so it passes through the same hit testing as a real
        // press.
        QTest::mouseClick(window->flashbg->view(), Qt::LeftButton, {}, centre.toPoint());
    }

    Question question() const
    {
        Question q;
        q.kind = root()->property("currentKind").toInt();
        q.word = root()->property("currentWord").toString();
        // There is no visible "shown" item for a heard question, so `shown` stays empty.
        if (QQuickItem *shown = item(u"shown"_s))
            q.shown = shown->property("text").toString();
        for (int n = 1; n <= 4; ++n)
            if (QQuickItem *option = item(u"option"_s + QString::number(n)))
                q.options.append(option->property("text").toString());
        return q;
    }
    QString answer() const { return root()->property("currentAnswer").toString(); }
    /// Clicks the right option, or else the first wrong one.
    void answerQuestion(bool right)
    {
        const Question q = question();
        for (int n = 0; n < q.options.size(); ++n)
            if ((q.options[n] == answer()) == right) {
                click(u"option"_s + QString::number(n + 1));
                return;
            }
        // Reached when no visible option fits; FAIL inside a helper records the failure and
        // returns from the helper only.
        FAIL() << "no option to click";
    }
    QString progress() const { return item(u"progress"_s)->property("text").toString(); }
    // Hands back the commands since the last call and starts a new list, so each check sees only
    // the latest step.
    QList<Command> take() { return std::exchange(commands, {}); }
};

} // namespace

TEST_F(VolumeTest, ATestRunsFromStartToTheWrongWordList)
{
    // 24 words against 20 questions, so some words are never asked.
    ASSERT_TRUE(open(numberedWords(24)));
    EXPECT_EQ(screen(), u"start"_s);
    EXPECT_TRUE(take().isEmpty());
    click(u"start"_s);
    // Clicking start first empties the tally through ZeroListCuoCi, with an empty argument.
    QList<Command> expected { { u"ZeroListCuoCi"_s, {} } };

    QSet<int> kinds;
    QSet<QString> asked;
    // Missing questions 0 and 5 gives 18 right out of 20, which is the 90% score and the tally of
    // 2 checked after the loop.
    const QSet<int> missed { 0, 5 };
    for (int n = 0; n < 20; ++n) {
        SCOPED_TRACE(n);
        ASSERT_EQ(screen(), u"question"_s);
        EXPECT_EQ(progress(), u"第 %1 题 / 共 20 题"_s.arg(n + 1));
        const Question q = question();
        kinds.insert(q.kind);
        asked.insert(q.word);
        EXPECT_EQ(q.options.size(), 4);
        // Converting to a set checks that the four option texts all differ.
        EXPECT_EQ(QSet<QString>(q.options.cbegin(), q.options.cend()).size(), 4);
        if (q.kind == 0) {
            // Heard: the word is asked for at once, and again from the speaker.
            expected.append({ u"readsound"_s, q.word });
            click(u"replay"_s);
            expected.append({ u"readsound"_s, q.word });
            EXPECT_TRUE(q.options.contains(q.word));
        } else {
            EXPECT_FALSE(q.shown.isEmpty());
        }
        // "next" stays hidden until an answer is given.
        EXPECT_FALSE(shows(u"next"_s));
        answerQuestion(!missed.contains(n));
        if (missed.contains(n))
            expected.append({ u"strListCuoCi"_s, q.word });
        // One answer per question.
        answerQuestion(true);
        EXPECT_EQ(take(), expected);
        expected.clear();
        click(u"next"_s);
    }
    EXPECT_EQ(kinds, (QSet<int> { 0, 1, 2 }));
    EXPECT_EQ(asked.size(), 20);
    ASSERT_EQ(screen(), u"end"_s);
    // 18 out of 20 shows as "90%", and at that score the movie reports 5 stars.
    EXPECT_EQ(item(u"score"_s)->property("text").toString(), u"90%"_s);
    EXPECT_EQ(root()->property("starCount").toInt(), 5);
    ASSERT_EQ(window->tally().size(), 2);

    click(u"btncuoci"_s);
    EXPECT_EQ(take(), (QList<Command> { { u"btncuoci"_s, {} } }));
    EXPECT_EQ(opener.opened, QList<qb::WindowId> { qb::WindowId::WrongWords });

    click(u"again"_s);
    const QList<Command> again = take();
    ASSERT_FALSE(again.isEmpty());
    // "again" restarts the test: emptying the tally comes first among its commands, and progress
    // goes back to question 1.
    EXPECT_EQ(again.first(), (Command { u"ZeroListCuoCi"_s, {} }));
    EXPECT_TRUE(window->tally().isEmpty());
    EXPECT_EQ(progress(), u"第 1 题 / 共 20 题"_s);
}

TEST_F(VolumeTest, OneSeedGivesOneTest)
{
    ASSERT_TRUE(open(numberedWords(30), u"12345"_s));
    QList<Question> first, second;
    for (QList<Question> *run : { &first, &second }) {
        // Frame 1 starts over and draws from the seed again.
        window->FormShow();
        click(u"start"_s);
        for (int n = 0; n < 6; ++n) {
            run->append(question());
            answerQuestion(true);
            click(u"next"_s);
        }
    }
    EXPECT_EQ(first, second);
}

TEST_F(VolumeTest, EachWordIsTestedOnceWithOneRightChoice)
{
    // hello and hi share a meaning, so neither is offered against the other;
    // the second cat is the same word; "&amp;" is read as "&".
    const QList<Word> words { { u"hello"_s, u"你好"_s }, { u"hi"_s, u"你好"_s }, { u"cat"_s, u"猫 & 小猫"_s },
        { u"cat"_s, u"猫"_s }, { u"dog"_s, u"狗"_s } };
    ASSERT_TRUE(open(words));
    // A JS array property can come back wrapped in a QJSValue; it is converted so that toList()
    // works.
    QVariant read = root()->property("words");
    if (read.metaType() == QMetaType::fromType<QJSValue>())
        read = read.value<QJSValue>().toVariant();
    const QVariantList list = read.toList();
    // Five entries in, four words out: the second "cat" is dropped and the first keeps its
    // meaning, as index 2 shows.
    ASSERT_EQ(list.size(), 4);
    EXPECT_EQ(list[2].toMap().value(u"chinese"_s).toString(), u"猫 & 小猫"_s);

    const QHash<QString, QString> meaning { { u"hello"_s, u"你好"_s }, { u"hi"_s, u"你好"_s },
        { u"cat"_s, u"猫 & 小猫"_s }, { u"dog"_s, u"狗"_s } };
    click(u"start"_s);
    QSet<QString> asked;
    for (int n = 0; n < 4; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(progress(), u"第 %1 题 / 共 4 题"_s.arg(n + 1));
        const Question q = question();
        asked.insert(q.word);
        // Choices differ, and exactly one of them is right.
        EXPECT_EQ(QSet<QString>(q.options.cbegin(), q.options.cend()).size(), q.options.size());
        int right = 0;
        for (const QString &option : q.options)
            right += q.kind == 1 ? option == meaning[q.word] : meaning.value(option) == meaning[q.word];
        EXPECT_EQ(right, 1);
        // Only three meanings in all; only three words for hello and hi.
        const bool shared = meaning[q.word] == u"你好"_s;
        // For example, "dog" asked by kind 0 offers four words: dog, hello, hi and cat. "hello"
        // can offer only hello, cat and dog, because hi shares its meaning.
        EXPECT_EQ(q.options.size(), q.kind == 1 || shared ? 3 : 4);
        answerQuestion(true);
        click(u"next"_s);
    }
    EXPECT_EQ(asked, (QSet<QString> { u"hello"_s, u"hi"_s, u"cat"_s, u"dog"_s }));
    EXPECT_EQ(screen(), u"end"_s);
    EXPECT_EQ(item(u"score"_s)->property("text").toString(), u"100%"_s);
}

TEST_F(VolumeTest, TwoWordsMakeATestOfTwoQuestionsWithTwoChoices)
{
    // With two words each question has one distractor, so two options.
    ASSERT_TRUE(open(numberedWords(2)));
    click(u"start"_s);
    for (int n = 0; n < 2; ++n) {
        EXPECT_EQ(question().options.size(), 2);
        // Every answer is wrong, which gives 0%, no stars and both words in the tally.
        answerQuestion(false);
        click(u"next"_s);
    }
    EXPECT_EQ(screen(), u"end"_s);
    EXPECT_EQ(item(u"score"_s)->property("text").toString(), u"0%"_s);
    EXPECT_EQ(root()->property("starCount").toInt(), 0);
    EXPECT_EQ(window->tally().size(), 2);
}

TEST_F(VolumeTest, AVolumeOfFewerThanTwoWordsCannotBeTested)
{
    for (int count : { 0, 1 }) {
        SCOPED_TRACE(count);
        // open() replaces the window on each pass. With 0 or 1 words the movie shows its "empty"
        // screen, offers no start button and sends no command.
        ASSERT_TRUE(open(numberedWords(count)));
        EXPECT_EQ(screen(), u"empty"_s);
        EXPECT_TRUE(shows(u"empty"_s));
        EXPECT_FALSE(shows(u"start"_s));
        EXPECT_TRUE(take().isEmpty());
    }
    // No test data at all reads as no words.
    QFile::remove(dir.filePath(u"Data/PQ/XML/Wbook1.xml"_s));
    // Wbook2.xml was never written, so this rereads a volume with no file at all.
    g.TrainBookNo = 2;
    window->FormShow();
    EXPECT_EQ(screen(), u"empty"_s);
}
