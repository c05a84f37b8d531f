/*
 * Tests the shipped QML movies end to end. A fixture copies the demo movie sources into a
 * temporary content folder under their shipped file names, points a MoviePlayer at it, and records
 * every command the player emits and every sound path it asks to play. Each test loads movies,
 * sets the variables a host would set, drives frames, clicks visible items by object name through
 * the widget, and then compares the recorded commands and sounds or reads item properties. A
 * stepped animation driver advances animations in fixed 16 ms ticks, so the layout test sees final
 * positions. One test wires a MovieHost to a scripted-dialog stub and a window that reloads
 * movies, and follows a memorising round to its end.
 */
#include "content/wordbookstore.h"
#include "movies/moviehost.h"
#include "movies/player/movieplayer.h"
#include "scripteddialogs.h"
#include "session/session.h"
#include "testsupport.h"

#include <QAnimationDriver>
#include <QDir>
#include <QQuickItem>
#include <QQuickWidget>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace
{

/// The shipped movie sources under the names they get in Data/systxt.
const struct {
    // Sources with no entry here are still copied, under their own file name; the tests always
    // look movies up by the shipped name.
    const char16_t *source;
    const char16_t *shipped;
} Movies[] = {
    { u"kwxx.qml", u"kwxx.dat" },
    { u"sysdcxx.qml", u"sysdcxx.dat" },
    { u"sysdclx.qml", u"sysdclx.dat" },
    { u"regll.qml", u"regll.txt" },
    { u"regjy.qml", u"regjy.txt" },
    { u"regbq.qml", u"regbq.txt" },
    { u"regty.qml", u"regty.txt" },
    { u"dhrz.qml", u"dhrz.txt" },
    { u"zm.qml", u"zm.dat" },
    { u"yb.qml", u"yb.dat" },
};

// The defaulted equality lets EXPECT_EQ compare whole QList<Command> values element by element,
// argument included.
struct Command {
    QString name;
    QString argument;
    bool operator==(const Command &) const = default;
};

// GoogleTest finds this overload by argument-dependent lookup, so failed comparisons print
// commands as name(argument) rather than raw bytes.
void PrintTo(const Command &c, std::ostream *os)
{
    *os << c.name.toStdString() << "(" << c.argument.toStdString() << ")";
}

// Depth-first, in child order. The first visible item carrying the name wins. A hidden item with
// the name is skipped, but its children are still searched. A null start yields null.
QQuickItem *findItem(QQuickItem *item, const QString &name)
{
    if (!item)
        return nullptr;
    if (item->objectName() == name && item->isVisible())
        return item;
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children)
        if (QQuickItem *found = findItem(child, name))
            return found;
    return nullptr;
}

/// A content folder holding the shipped movies, and a player showing them
/// at the main window's smallest size.
struct ShippedFixture : ::testing::Test {
    // Holds Data/systxt with the copied movies; the sound paths the tests expect under Data/PQ and
    // Data/sndsoft also resolve inside it.
    QTemporaryDir dir;
    qb::MoviePlayer player;
    // Filled in emission order by the commandReceived connection; take() drains it.
    QList<Command> commands;
    // The fixture itself never clears this; tests that count sounds clear it or index from the
    // start.
    QStringList sounds;

    ShippedFixture()
    {
        const QDir source(qb::test::fixturePath(u"../demo/movies"_s));
        const QString systxt = dir.filePath(u"Data/systxt/"_s);
        QDir().mkpath(systxt);
        // Only *.qml files are copied. Each is renamed when it matches a source name in Movies.
        for (const QString &file : source.entryList({ u"*.qml"_s }, QDir::Files)) {
            QString target = file;
            for (const auto &m : Movies)
                if (file == QString::fromUtf16(m.source))
                    target = QString::fromUtf16(m.shipped);
            QFile::copy(source.filePath(file), systxt + target);
        }
        // The content root is Data, not the temporary folder itself, so movie-relative and
        // content-relative paths land under Data.
        player.setContentRoot(dir.filePath(u"Data"_s));
        player.setSoundHandler([this](const QString &path) { sounds << path; });
        // The first test checks that a loaded movie's root takes this 860-pixel width.
        player.resize(860, 621);
        QObject::connect(
            &player, &qb::MoviePlayer::commandReceived, [this](const QString &c, const QString &a) {
                commands.append({ c, a });
            });
        // Clicks go through the real view widget, so the window is shown and exposed before any
        // test runs. A failed wait is recorded without aborting construction.
        player.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&player));
    }

    QString shipped(const char16_t *name) const
    {
        return dir.filePath(u"Data/systxt/"_s + QString::fromUtf16(name));
    }

    /// Loads a movie and checks that it loads without a single QML message.
    bool load(const char16_t *name)
    {
        // Stderr is captured only around the load, so later warnings are not blamed on it. The
        // returned flag reports whether a root exists; callers assert on it, while the stderr
        // check stays a non-fatal expectation.
        testing::internal::CaptureStderr();
        player.loadMovie(shipped(name));
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(errors, std::string());
        return player.movieRoot() != nullptr;
    }

    /// Clicks the middle of the movie's item of that name through the widget.
    void click(const QString &name)
    {
        // ASSERT_NE inside a void helper returns only from click(), so the calling test carries on
        // after a missing item.
        QQuickItem *item = findItem(player.movieRoot(), name);
        ASSERT_NE(item, nullptr) << name.toStdString();
        // Rows and grids place their children when polished, normally just before a frame.
        QList<QQuickItem *> chain;
        // The chain is built root first, so each parent lays out its children before the child's
        // position is read.
        for (QQuickItem *p = item; p; p = p->parentItem())
            chain.prepend(p);
        for (QQuickItem *p : chain)
            p->ensurePolished();
        // The item's centre is mapped to scene coordinates and sent as a point on the view widget.
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(player.view(), Qt::LeftButton, {}, centre.toPoint());
    }

    // Returns what was recorded and leaves the list empty, so each expectation sees only commands
    // sent since the previous take().
    QList<Command> take() { return std::exchange(commands, {}); }
};

} // namespace

TEST_F(ShippedFixture, EveryMovieLoadsWithoutErrorsAndShowsItsVolume)
{
    for (const auto &m : Movies) {
        SCOPED_TRACE(QString::fromUtf16(m.shipped).toStdString());
        ASSERT_TRUE(load(m.shipped));
        // The root follows the player's 860-pixel width.
        EXPECT_EQ(player.movieRoot()->width(), 860);
        // Every movie answers every operation the host uses, without a word on stderr.
        testing::internal::CaptureStderr();
        player.setVariable(u"str_choicebook"_s, u"三年级上册"_s);
        player.gotoFrame(0);
        player.callFrame(u"_root"_s, 1);
        player.callFrame(u"_root"_s, 0);
        player.play();
        player.stop();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string());
        // None of the calls above make a movie send a command.
        EXPECT_TRUE(commands.isEmpty());
    }
}

TEST_F(ShippedFixture, MenuButtonsSendTheirCommands)
{
    const struct {
        const char16_t *movie;
        QStringList buttons;
    } menus[] = {
        { u"kwxx.dat", { u"btntwdd"_s, u"btnwbdd"_s } },
        { u"sysdcxx.dat", { u"study_liulan"_s, u"study_jiyi"_s, u"study_xiangjie"_s } },
        { u"sysdclx.dat", { u"study_buquanword"_s, u"study_tingyin"_s, u"study_pinxie"_s } },
    };
    // Each button must send exactly one command named after itself, with an empty argument. take()
    // between clicks keeps them apart.
    for (const auto &menu : menus) {
        SCOPED_TRACE(QString::fromUtf16(menu.movie).toStdString());
        ASSERT_TRUE(load(menu.movie));
        player.setVariable(u"str_choicebook"_s, u"三年级上册"_s);
        for (const QString &button : menu.buttons) {
            click(button);
            EXPECT_EQ(take(), (QList<Command> { { button, QString() } }));
        }
    }
}

TEST_F(ShippedFixture, BrowseSpeaksAndSendsItsOptions)
{
    ASSERT_TRUE(load(u"regll.txt"));
    const QString url = u"file://"_s + dir.filePath(u"Data/PQ/sound/apple.mp3"_s);
    player.setVariable(u"str_read"_s, u"1"_s);
    player.setVariable(u"str_quick"_s, u"0"_s);
    player.setVariable(u"str_word"_s, u"apple"_s);
    player.setVariable(u"str_word_img"_s, u"2"_s);
    player.setVariable(u"str_chinese"_s, u"苹果"_s);
    player.setVariable(u"str_yingyu"_s, url);
    player.gotoFrame(0);
    player.callFrame(u"_root"_s, 1);
    player.play();
    EXPECT_EQ(sounds, QStringList { dir.filePath(u"Data/PQ/sound/apple.mp3"_s) });
    EXPECT_EQ(findItem(player.movieRoot(), u"word"_s)->property("text").toString(), u"apple"_s);

    // Each checkbox sends one command per click. The expected list shows chkquick then
    // chknotquick, but chknotchinese before chkchinese, so the Chinese box starts out checked.
    click(u"chkquick"_s);
    click(u"chkquick"_s);
    click(u"chkchinese"_s);
    click(u"chkchinese"_s);
    click(u"btn_study_exit"_s);
    EXPECT_EQ(take(),
        (QList<Command> { { u"chkquick"_s, {} }, { u"chknotquick"_s, {} }, { u"chknotchinese"_s, {} },
            { u"chkchinese"_s, {} }, { u"btn_study_exit"_s, {} } }));
}

TEST_F(ShippedFixture, LetterFillingJudgesInTheMovie)
{
    ASSERT_TRUE(load(u"regbq.txt"));
    const QStringList letters { u"x"_s, u"p"_s, u"q"_s, u"z"_s };
    // QChar arithmetic names the fields: i = 0 gives txta holding x, i = 1 gives txtb holding p,
    // and so on to txtd.
    for (int i = 0; i < 4; ++i)
        player.setVariable(u"txt"_s + QChar(u'a' + i), letters[i]);
    // The key b points at txtb. Its letter p fills the gap in a__ple, which is why the word reads
    // apple after the right answer.
    player.setVariable(u"str_key"_s, u"b"_s);
    player.setVariable(u"str_word"_s, u"a__ple"_s);
    player.gotoFrame(0);
    player.callFrame(u"_root"_s, 1);

    // txta is wrong and sends btnbuquan_notright. txtb is right and sends btnright with the
    // argument buquanword. txtc is ignored after the answer.
    click(u"txta"_s);
    click(u"txtb"_s);
    click(u"txtc"_s); // answered: nothing more until the next question
    click(u"btn_practice_exit"_s);
    EXPECT_EQ(take(),
        (QList<Command> { { u"btnbuquan_notright"_s, {} }, { u"btnright"_s, u"buquanword"_s },
            { u"btn_practice_exit"_s, {} } }));
    EXPECT_EQ(findItem(player.movieRoot(), u"word"_s)->property("text").toString(), u"apple"_s);

    // Calling frame 1 again starts a new question, so the right field answers once more.
    player.callFrame(u"_root"_s, 1);
    click(u"txtb"_s);
    EXPECT_EQ(take(), (QList<Command> { { u"btnright"_s, u"buquanword"_s } }));
}

TEST_F(ShippedFixture, ListenAndChooseHandlesAWrongChoiceItself)
{
    ASSERT_TRUE(load(u"regty.txt"));
    const QStringList choices { u"书"_s, u"猫"_s, u"苹果"_s, QString() };
    // txt1 to txt4 get the choices. The empty fourth one must not appear as an item.
    for (int i = 0; i < 4; ++i)
        player.setVariable(u"txt"_s + QString::number(i + 1), choices[i]);
    player.setVariable(u"str_key"_s, u"苹果"_s);
    player.setVariable(u"txtspeek"_s, u"apple"_s);
    player.setVariable(u"str_word_path"_s, u"file://"_s + dir.filePath(u"Data/PQ/sound/apple.mp3"_s));
    // Frame 0 with play speaks str_word_path, which is the one sound asserted next.
    player.callFrame(u"_root"_s, 0);
    player.play();
    ASSERT_EQ(sounds.size(), 1);

    // An empty choice is not offered.
    EXPECT_EQ(findItem(player.movieRoot(), u"txt4"_s), nullptr);
    // A wrong choice sends no command. The movie plays the wrong sound itself, as the second
    // recorded path.
    click(u"txt1"_s);
    EXPECT_TRUE(commands.isEmpty());
    ASSERT_EQ(sounds.size(), 2);
    EXPECT_EQ(sounds[1], dir.filePath(u"Data/sndsoft/wrong_0.mp3"_s));
    // After the right choice and a replay there are three paths in all. The right choice sends
    // btnright with tingyinlianxi.
    click(u"txt3"_s);
    click(u"replay"_s);
    EXPECT_EQ(sounds.size(), 3);
    click(u"btn_practice_exit"_s);
    EXPECT_EQ(
        take(), (QList<Command> { { u"btnright"_s, u"tingyinlianxi"_s }, { u"btn_practice_exit"_s, {} } }));
}

namespace
{

/// Runs the movies' animations on the test's clock, not the wall clock.
class SteppedAnimations : public QAnimationDriver
{
public:
    // Installed for the object's lifetime. The layout test keeps one instance across all its
    // loads, so every movie's animations follow this clock.
    SteppedAnimations() { install(); }
    ~SteppedAnimations() override { uninstall(); }
    qint64 elapsed() const override { return m_elapsed; }
    // Steps in 16 ms ticks while t < milliseconds. run(1000) takes 63 steps and advances the clock
    // by 1008 ms.
    void run(int milliseconds)
    {
        // Animations join the clock through queued calls.
        for (int t = 0; t < milliseconds; t += 16) {
            QCoreApplication::sendPostedEvents();
            m_elapsed += 16;
            advance();
        }
    }

private:
    qint64 m_elapsed = 0;
};

// The item and every ancestor must be visible with opacity above zero. A visible item under a
// fully transparent parent counts as hidden.
bool shown(const QQuickItem *item)
{
    for (const QQuickItem *i = item; i; i = i->parentItem())
        if (!i->isVisible() || i->opacity() <= 0)
            return false;
    return true;
}

// True when ancestor is the item itself or any of its parents.
bool within(const QQuickItem *item, const QQuickItem *ancestor)
{
    for (const QQuickItem *i = item; i; i = i->parentItem())
        if (i == ancestor)
            return true;
    return false;
}

/// Every shown text of the movie: where its letters are painted, in scene pixels.
void collectTexts(QQuickItem *item, QList<QPair<QQuickItem *, QRectF>> &texts, QList<QQuickItem *> &buttons)
{
    const QString type = QString::fromLatin1(item->metaObject()->className());
    // A prefix test also catches QML subtypes whose class names extend these base names. Buttons
    // are gathered whether shown or not; the caller filters hidden ones.
    if (type.startsWith(u"MovieSpeaker"_s) || type.startsWith(u"MovieButton"_s))
        buttons.append(item);
    // Only shown, non-empty QQuickText items count. Their bounding rectangle is mapped to scene
    // pixels.
    if (item->inherits("QQuickText") && !item->property("text").toString().isEmpty() && shown(item))
        texts.append({ item, item->mapRectToScene(item->boundingRect()) });
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children)
        collectTexts(child, texts, buttons);
}

} // namespace

/// The longest word and the longest lesson sentence of the demo textbook, in
/// every text a movie shows: each stays inside its card and clear of the
/// speaker and the other buttons.
TEST_F(ShippedFixture, TheLongestTextsStayInsideTheirCardsAndClearOfButtons)
{
    const QString longestWord = u"watermelon"_s;
    const QString longestMeaning = u"爷爷；外公"_s;
    const QString longestSentence = u"A rabbit, a rabbit, white and small."_s;
    SteppedAnimations animations;
    // Every movie is checked twice, once with the longest word and once with the longest sentence.
    for (const QString &text : { longestWord, longestSentence }) {
        for (const auto &m : Movies) {
            SCOPED_TRACE(QString::fromUtf16(m.shipped).toStdString() + " with " + text.toStdString());
            ASSERT_TRUE(load(m.shipped));
            // Letter filling shows the word with one letter gone.
            const QString gapped = text.left(5) + u"__"_s + text.mid(6);
            // The word is shown with the longest meaning; the sentence stands for its own meaning.
            const QString meaning = text == longestWord ? longestMeaning : text;
            // One set of values is given to every movie. Only regbq.txt receives the gapped word.
            const QList<QPair<QString, QString>> variables { { u"str_choicebook"_s, u"三年级上册"_s },
                { u"str_word"_s, m.shipped == QStringView(u"regbq.txt") ? gapped : text },
                { u"str_word_img"_s, u"2"_s }, { u"str_chinese"_s, meaning }, { u"txttotal"_s, u"12"_s },
                { u"txta"_s, u"r"_s }, { u"txtb"_s, u"m"_s }, { u"txtc"_s, u"w"_s }, { u"txtd"_s, u"x"_s },
                { u"str_key"_s, u"a"_s }, { u"txtspeek"_s, text }, { u"txt1"_s, meaning },
                { u"txt2"_s, meaning }, { u"txt3"_s, meaning }, { u"txt4"_s, text } };
            for (const auto &[name, value] : variables)
                player.setVariable(name, value);
            player.gotoFrame(0);
            // regty.txt starts from frame 0, as in the listen-and-choose test; the others start
            // from frame 1.
            player.callFrame(u"_root"_s, m.shipped == QStringView(u"regty.txt") ? 0 : 1);
            player.play();
            if (m.shipped == QStringView(u"regty.txt")) {
                // The prompt shows once the right card is chosen.
                player.setVariable(u"str_key"_s, meaning);
                click(u"txt1"_s);
            }
            // Let the cards' pop-in animations end.
            animations.run(1000);

            QList<QPair<QQuickItem *, QRectF>> texts;
            QList<QQuickItem *> buttons;
            collectTexts(player.movieRoot(), texts, buttons);
            // The word itself is among the texts checked.
            if (QQuickItem *word = findItem(player.movieRoot(), u"word"_s)) {
                EXPECT_TRUE(std::any_of(
                    texts.cbegin(), texts.cend(), [&](const auto &t) { return t.first == word; }));
            }
            const QRectF scene(0, 0, 860, 620);
            constexpr qreal Slack = 2; // outlines and rounding
            for (const auto &[item, painted] : std::as_const(texts)) {
                const std::string what = item->property("text").toString().toStdString();
                // Texts on a card or board (captions under a button stand free).
                if (QQuickItem *card = item->parentItem(); card->inherits("QQuickRectangle")) {
                    const QRectF area = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
                    EXPECT_TRUE(area.adjusted(-Slack, -Slack, Slack, Slack).contains(painted))
                        << "\"" << what << "\" leaves its card";
                }
                // Every shown text must lie within the 860-wide movie area.
                EXPECT_TRUE(scene.contains(painted)) << "\"" << what << "\" leaves the movie";
                for (QQuickItem *button : std::as_const(buttons)) {
                    // A text's own button, and hidden buttons, are skipped. The painted rectangle
                    // is shrunk by Slack, so merely touching a button's edge passes.
                    if (within(item, button) || !shown(button))
                        continue;
                    const QRectF area
                        = button->mapRectToScene(QRectF(0, 0, button->width(), button->height()));
                    EXPECT_FALSE(area.intersects(painted.adjusted(Slack, Slack, -Slack, -Slack)))
                        << "\"" << what << "\" runs under a button";
                }
            }
        }
    }
}

namespace
{

// A stub host window. The open calls record a label, the two word clicks load the named movie into
// the fixture's player, and the rest do nothing. player and systxt must be set before the host
// uses the window.
struct MenuWindow : qb::MovieHostWindow {
    qb::MoviePlayer *player = nullptr;
    QString systxt;
    QStringList calls;
    void openPointReading() override { calls << u"point-reading"_s; }
    void openLessonText() override { calls << u"lesson text"_s; }
    void openWordDetail() override { calls << u"word detail"_s; }
    void openSpelling() override { calls << u"spelling"_s; }
    void wordStudyClick() override { player->loadMovie(systxt + u"sysdcxx.dat"_s); }
    void wordPracticeClick() override { player->loadMovie(systxt + u"sysdclx.dat"_s); }
    void placeMovie() override { }
    void showProgress(int, const QString &) override { }
    void setProgress(int, const QString &) override { }
    void hideProgress() override { }
    void playSound(const QString &) override { }
    QWidget *dialogParent() override { return nullptr; }
};

} // namespace

TEST_F(ShippedFixture, MemorisingRunsToItsEndThroughTheHost)
{
    qb::test::ScriptedDialogs dialogs;
    // The unit holds two words with matching meanings and node indices. The word book file is
    // written with two entries, matching the expected file below.
    qb::Session g;
    g.root = qb::ContentRoot(dir.path());
    g.CurEdition = u"PQ"_s;
    g.UnitEnglish = { u"apple"_s, u"book"_s };
    g.UnitChinese = { u"苹果"_s, u"书"_s };
    g.UnitNodeIndex = { u"0"_s, u"1"_s };
    g.WordBookPath = dir.filePath(u"Data/PQ/xml/hanzi1.xml"_s);
    qb::test::writeAll(g.WordBookPath,
        "<hanzi><lesson101 English=\"YXBwbGU=\"/><lesson101 English=\"Ym9vaw==\"/></hanzi>"_ba);
    MenuWindow window;
    window.player = &player;
    window.systxt = dir.filePath(u"Data/systxt/"_s);
    qb::WordBookStore books;
    // The host is wired to the fixture's player, so its commands and the fixture's recording see
    // the same emissions.
    qb::MovieHost host(player, g, books, dialogs, window);

    ASSERT_TRUE(load(u"sysdcxx.dat"));
    // Through the host, the study_jiyi command loads regjy.txt into the same player.
    click(u"study_jiyi"_s);
    EXPECT_TRUE(player.moviePath().endsWith(u"regjy.txt"_s));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(findItem(player.movieRoot(), u"word"_s)->property("text").toString(), u"apple"_s);

    // After btnnorember the word is answered. The next btnrember sends nothing, as the expected
    // commands show only one command for these two clicks.
    click(u"btnnorember"_s);
    click(u"btnrember"_s); // already answered
    // The host's timer slot is called directly to move to the next word, here from apple to book.
    host.tim_word_remberTimer();
    EXPECT_EQ(findItem(player.movieRoot(), u"word"_s)->property("text").toString(), u"book"_s);
    // This click sends chknoautosz and leaves the session's AutoNewWord at 0.
    click(u"chkautosz"_s);
    EXPECT_EQ(g.AutoNewWord, 0);
    for (int i = 0; i < 2; ++i) {
        click(u"btnrember"_s);
        host.tim_word_remberTimer();
    }
    // Finishing the round shows exactly one message box, and the host returns to sysdcxx.dat.
    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_EQ(dialogs.boxes[0].caption, u"学习说明！"_s);
    EXPECT_TRUE(player.moviePath().endsWith(u"sysdcxx.dat"_s));
    // "apple" was not remembered while the new-word option was on.
    EXPECT_EQ(qb::test::readAll(g.WordBookPath),
        "<hanzi><lesson101 English=\"YXBwbGU=\" Fav=\"1\"/><lesson101 English=\"Ym9vaw==\"/></hanzi>"_ba);
    EXPECT_EQ(take(),
        (QList<Command> { { u"study_jiyi"_s, {} }, { u"btnnorember"_s, {} }, { u"chknoautosz"_s, {} },
            { u"btnrember"_s, {} }, { u"btnrember"_s, {} } }));
}

namespace
{

// Pre-order walk. A hidden item stops the descent, so nothing beneath it is collected, unlike
// findItem.
void collect(QQuickItem *item, const QString &prefix, QList<QQuickItem *> &found)
{
    if (!item || !item->isVisible())
        return;
    if (item->objectName().startsWith(prefix))
        found.append(item);
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children)
        collect(child, prefix, found);
}

/// The visible items whose names begin with `prefix`.
QStringList namesOf(QQuickItem *root, const QString &prefix)
{
    QList<QQuickItem *> found;
    collect(root, prefix, found);
    QStringList names;
    for (const QQuickItem *item : std::as_const(found))
        names.append(item->objectName());
    return names;
}

} // namespace

// The alphabet and phonetics movies play recordings the content build makes
// from their `recordings` list: whatever the child touches must be among them.
TEST_F(ShippedFixture, AlphabetAndPhoneticsPlayOnlyTheRecordingsTheyList)
{
    const struct {
        const char16_t *movie;
        QString tilePrefix;
        QStringList tabs;
        int tiles;
    } movies[] = {
        { u"zm.dat", u"letter_"_s, { u"tab_board"_s }, 26 },
        { u"yb.dat", u"symbol_"_s, { u"tab_0"_s, u"tab_1"_s }, 48 },
    };
    const QString systxt = dir.filePath(u"Data/systxt/"_s);
    for (const auto &m : movies) {
        SCOPED_TRACE(QString::fromUtf16(m.movie).toStdString());
        ASSERT_TRUE(load(m.movie));
        QSet<QString> listed;
        // Each recording entry is a map whose file value is relative to Data/systxt. It is joined
        // to that folder so it compares directly with played paths.
        const QVariantList recordings = player.movieRoot()->property("recordings").toList();
        for (const QVariant &r : recordings)
            listed.insert(systxt + r.toMap().value(u"file"_s).toString());
        // An empty list would let the checks below pass vacuously.
        ASSERT_FALSE(listed.isEmpty());

        QSet<QString> touched;
        // Tiles are gathered after each tab click, so only those visible on that tab are touched.
        // Sounds are cleared before each tile so exactly one path can be checked.
        for (const QString &tab : m.tabs) {
            click(tab);
            const QStringList tiles = namesOf(player.movieRoot(), m.tilePrefix);
            for (const QString &tile : tiles) {
                sounds.clear();
                click(tile);
                ASSERT_EQ(sounds.size(), 1) << tile.toStdString();
                EXPECT_TRUE(listed.contains(sounds[0])) << sounds[0].toStdString();
                touched.insert(tile);
                // The words under a phonetic symbol speak too.
                for (const QString &word : namesOf(player.movieRoot(), u"word"_s)) {
                    click(word);
                    EXPECT_TRUE(listed.contains(sounds.last())) << sounds.last().toStdString();
                }
            }
        }
        // touched is a set, so a tile reached from two tabs counts once against the expected 26 or
        // 48.
        EXPECT_EQ(touched.size(), m.tiles);
        EXPECT_TRUE(commands.isEmpty());
    }
    // The letter A says its name and its word.
    ASSERT_TRUE(load(u"zm.dat"));
    sounds.clear();
    click(u"letter_A"_s);
    // Touching letter A plays its combined recording.
    EXPECT_EQ(sounds, QStringList { systxt + u"letters/a-apple.mp3"_s });
}

TEST_F(ShippedFixture, AlphabetGameRewardsTheRightLetterWithAStar)
{
    ASSERT_TRUE(load(u"zm.dat"));
    const QString systxt = dir.filePath(u"Data/systxt/"_s);
    click(u"tab_game"_s);
    ASSERT_EQ(sounds.size(), 1);
    // The letter said: "letters/<letter>.mp3".
    ASSERT_TRUE(sounds[0].startsWith(systxt + u"letters/"_s));
    // letters/ is 8 characters long, so this takes the file name's first character, uppercased:
    // letters/b.mp3 gives B.
    const QString letter = sounds[0].mid(systxt.size() + 8, 1).toUpper();
    QString right, wrong;
    for (int i = 1; i <= 4; ++i) {
        const QString card = u"choice%1"_s.arg(i);
        const QString text = findItem(player.movieRoot(), card)->property("text").toString();
        (text.startsWith(letter) ? right : wrong) = card;
    }
    ASSERT_FALSE(right.isEmpty());
    ASSERT_FALSE(wrong.isEmpty());
    QQuickItem *stars = findItem(player.movieRoot(), u"stars"_s);
    // The stars counter starts at zero. Only the right card raises it, by one per question.
    EXPECT_EQ(stars->property("text").toString(), u"⭐ × 0"_s);

    click(wrong);
    EXPECT_EQ(sounds.last(), dir.filePath(u"Data/sndsoft/wrong_0.mp3"_s));
    EXPECT_EQ(stars->property("text").toString(), u"⭐ × 0"_s);
    click(right);
    EXPECT_EQ(sounds.last(), dir.filePath(u"Data/sndsoft/right_0.mp3"_s));
    EXPECT_EQ(stars->property("text").toString(), u"⭐ × 1"_s);
    click(right); // answered: a second touch earns nothing
    EXPECT_EQ(stars->property("text").toString(), u"⭐ × 1"_s);
    EXPECT_TRUE(commands.isEmpty());
}
