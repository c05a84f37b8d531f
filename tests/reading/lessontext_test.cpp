/*
 * Exercises the lesson text window, which lists the timed sentences of a unit's LRC file as rows
 * that play their slice of the unit recording. The LessonText fixture writes a one-minute constant
 * WAV, stored zlib-compressed under the unit's .mp3 name, and an encoded LRC made by unitFile.
 * open sets the edition label, shows the window inside a 1000×700 panel and fires Timer1 by hand,
 * because the rows are built when that timer fires. The cases then check shown line numbers, part
 * buttons, channel byte ranges from seconds2Bytes, translations, colours, scrolling and layout.
 */
#include "../content/lrcfixture.h"
#include "reading/lessontext.h"
#include "reading/readingwindows.h"
#include "reading/tfrm_lesson_study.h"
#include "scripteddialogs.h"
#include "session/session.h"
#include "session/windows.h"
#include "soundtest.h"
#include "testservices.h"
#include "testsupport.h"

#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>
#include <tuple>

using namespace Qt::StringLiterals;
using qb::Tfrm_lesson_study;

namespace
{

/// A unit file: an optional header, then sentence lines two seconds apart
/// (line n, 1-based, starts at n × 2 s), up to `count` lines in all.
QStringList unitFile(const QString &header, int count)
{
    QStringList lines;
    if (!header.isEmpty())
        lines.append(header);
    for (int n = qsizetype(lines.size()) + 1; n <= count; ++n)
        lines.append(u"[0:%1.00]Line %2.＠第%2行"_s.arg(n * 2, 2, 10, QChar(u'0')).arg(n));
    return lines;
}

/// The lesson text window in a content panel, over the null audio device.
struct LessonText : ::testing::Test {
    QTemporaryDir dir;
    qb::test::ScriptedDialogs dialogs;
    qb::test::TestServices services;
    qb::Session session;
    QWidget panel;
    std::unique_ptr<Tfrm_lesson_study> window;

    LessonText()
    {
        services.engine.init();
        session.root = qb::ContentRoot(dir.path() + u"/"_s);
        session.UnitTitle = u"Unit 1 Hello"_s;
        session.LrcBase = dir.filePath(u"Unit 1"_s);
        session.LessonBase = dir.filePath(u"Unit 1"_s);
        // One minute of recording: every line's slice lies inside it.
        const QString wav = dir.filePath(u"plain.wav"_s);
        // 60 s of constant samples at 44.1 kHz in stereo, so every line's start falls inside the
        // recording.
        qb::test::writeWav(wav, 44100, 2, qb::test::constant(60 * 44100, 1000));
        qb::test::writeAll(session.LessonBase + u".mp3"_s, qb::test::zlibCompress(qb::test::readAll(wav)));
        panel.resize(1000, 700);
        panel.show();
    }

    void writeUnit(const QStringList &lines) const
    {
        qb::test::writeAll(session.LrcBase + u".lrc"_s, qb::test::encodeLrc(lines));
    }

    /// Shows the window in the panel as the main window does and fires its start timer.
    Tfrm_lesson_study &open(const QString &label, const QStringList &lines)
    {
        session.CurRCLabel = label;
        writeUnit(lines);
        // The window is made once and reused. A later open in the same case hides and reshows it,
        // and showing starts Timer1 again, so the rows are rebuilt.
        if (!window)
            window = std::make_unique<Tfrm_lesson_study>(session, services.services, &panel);
        window->hide();
        window->setGeometry(panel.rect());
        window->show();
        fireStartTimer();
        return *window;
    }

    void fireStartTimer()
    {
        // Timer1 must be running after show and stop once fired; its handler is called directly
        // instead of waiting.
        EXPECT_TRUE(window->Timer1.isActive());
        window->Timer1Timer();
        EXPECT_FALSE(window->Timer1.isActive());
    }

    /// The 1-based lines of the rows shown.
    std::vector<qsizetype> shownLines() const
    {
        std::vector<qsizetype> lines;
        // Row::line is 0-based; adding 1 matches the 1-based numbers used by unitFile and the
        // cases.
        for (const Tfrm_lesson_study::Row &row : window->rows())
            lines.push_back(row.line + 1);
        return lines;
    }

    // Inclusive at both ends; range(1, 0) is empty, as the unreadable P header case expects.
    static std::vector<qsizetype> range(qsizetype first, qsizetype last)
    {
        std::vector<qsizetype> lines;
        for (qsizetype n = first; n <= last; ++n)
            lines.push_back(n);
        return lines;
    }

    std::vector<bool> visibleButtons() const
    {
        std::vector<bool> visible;
        for (QPushButton *b : window->partButtons)
            visible.push_back(b->isVisible());
        return visible;
    }

    void expectBuilt() const
    {
        EXPECT_FALSE(window->pnlhide->isVisible());
        EXPECT_FALSE(window->progress->isVisible());
        EXPECT_TRUE(window->btnchinese->isVisible());
        EXPECT_TRUE(window->btnsndall->isVisible());
        EXPECT_EQ(window->btnchinese->text(), u"中英对照"_s);
    }

    // FStart and FEnd are byte offsets in the current channel, so seconds are converted the same
    // way; line n of unitFile starts at bytes(2n).
    qint64 bytes(double seconds) const
    {
        return services.engine.seconds2Bytes(window->channel().FHandle, seconds);
    }
    // A handle of 0 means there is no channel.
    bool playing() const
    {
        return window->channel().FHandle != 0
            && services.engine.isActive(window->channel().FHandle) == qb::ChannelPlaying;
    }
};

// parts pairs a 0-based button index with the 1-based first and last line that button shows.
struct PartCase {
    const char *name;
    QString label;
    QString header;
    int lineCount;
    std::vector<bool> buttons; // btn1 … btn4 shown
    std::vector<QString> captions;
    int unitWidth; // of btn3
    int firstLine, lastLine; // of the part built first, 1-based
    // Each part button in turn: its rows.
    std::vector<std::pair<int, std::pair<int, int>>> parts;
};

TEST_F(LessonText, PartsFollowTheEditionLabel)
{
    const PartCase cases[] = {
        { "P header", u"P"_s, u"5,14,23"_s, 30, { true, true, true, true },
            { u"首　页"_s, u"课文 A"_s, u"课文 B"_s, u"课文 C"_s }, 90, 2, 4,
            { { 1, { 5, 13 } }, { 2, { 14, 22 } }, { 3, { 23, 29 } }, { 0, { 2, 4 } } } },
        { "W header", u"W1Q"_s, u"12"_s, 20, { false, false, true, true },
            { u"首　页"_s, u"课文 A"_s, u"Unit 1 (第1单元)"_s, u"Unit 2 (第2单元)"_s }, 150, 2, 11,
            { { 3, { 12, 19 } }, { 2, { 2, 11 } } } },
        { "other label", u"X"_s, QString(), 9, { false, false, false, false },
            { u"首　页"_s, u"课文 A"_s, u"课文 B"_s, u"课文 C"_s }, 90, 1, 9, {} },
        { "unreadable P header", u"P"_s, u"five"_s, 6, { false, false, false, false },
            { u"首　页"_s, u"课文 A"_s, u"课文 B"_s, u"课文 C"_s }, 90, 1, 0, {} },
    };
    // window.reset() makes open create a fresh window for each case, so nothing from the previous
    // label carries over.
    for (const PartCase &c : cases) {
        SCOPED_TRACE(c.name);
        window.reset();
        open(c.label, unitFile(c.header, c.lineCount));
        EXPECT_EQ(visibleButtons(), c.buttons);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(window->partButtons[i]->text(), c.captions[i]);
        // btn3 widens from 90 to 150 px for the longer unit captions of a W label.
        EXPECT_EQ(window->partButtons[2]->width(), c.unitWidth);
        EXPECT_EQ(shownLines(), range(c.firstLine, c.lastLine));
        expectBuilt();
        for (const auto &[button, lines] : c.parts) {
            QTest::mouseClick(window->partButtons[button], Qt::LeftButton);
            EXPECT_EQ(shownLines(), range(lines.first, lines.second)) << "button " << button + 1;
            expectBuilt();
        }
    }
}

/// What the cover showed when it came up while a part was built.
struct CoverWatch : QObject {
    Tfrm_lesson_study *window = nullptr;
    QStringList statuses;
    bool progressShown = false;
    // Records lblper's text each time pnlhide is shown and notes whether the progress bar was ever
    // shown; returning false lets every event through.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched == window->pnlhide)
            statuses.append(window->lblper->text());
        if (event->type() == QEvent::Show && watched == window->progress)
            progressShown = true;
        return false;
    }
};

TEST_F(LessonText, CoverShowsTheSentenceCountWhileAPartIsBuilt)
{
    open(u"P"_s, unitFile(u"5,14,23"_s, 30));
    // The filters are installed after the first build, so only the cover for the clicked part is
    // recorded.
    CoverWatch watch;
    watch.window = window.get();
    window->pnlhide->installEventFilter(&watch);
    window->progress->installEventFilter(&watch);
    QTest::mouseClick(window->partButtons[1], Qt::LeftButton);
    ASSERT_EQ(watch.statuses.size(), 1);
    EXPECT_EQ(watch.statuses[0], u"正在生成本单元的句子内容，请稍后……\r\r　　当前部分共有句子数：7个"_s);
    EXPECT_TRUE(watch.progressShown);
    // Built: the cover is gone and the bar stands at its end.
    EXPECT_FALSE(window->pnlhide->isVisible());
    EXPECT_EQ(window->progress->value(), window->progress->maximum());
    EXPECT_EQ(window->lblper->text(), u"已完成百分比：100%"_s);

    // pnlhide is not watched during open, so the build that open starts adds no status. Only the
    // explicit buildPart(0) is recorded, and with no parts it reports the whole unit's 9
    // sentences.
    window->pnlhide->removeEventFilter(&watch);
    open(u"X"_s, unitFile(QString(), 9));
    window->pnlhide->installEventFilter(&watch);
    window->buildPart(0);
    ASSERT_EQ(watch.statuses.size(), 2);
    EXPECT_TRUE(watch.statuses[1].endsWith(u"本单元共有句子数：9个"_s));
}

TEST_F(LessonText, HeadingRowsAreLargerAndYellow)
{
    QStringList lines = unitFile(QString(), 4);
    lines[0] = u"[0:01.00]★Unit 1 Hello＠第一单元"_s;
    lines[2] = u"[0:06.00]＠没有英文的行"_s;
    open(u"X"_s, lines);
    ASSERT_EQ(shownLines(), (std::vector<qsizetype> { 1, 2, 4 }));
    const Tfrm_lesson_study::Row &heading = window->rows()[0];
    const Tfrm_lesson_study::Row &sentence = window->rows()[1];
    EXPECT_TRUE(heading.heading);
    EXPECT_EQ(heading.english->text(), u"★Unit 1 Hello　"_s);
    EXPECT_EQ(heading.english->palette().color(QPalette::WindowText), QColor(Qt::yellow));
    EXPECT_EQ(sentence.english->palette().color(QPalette::WindowText), QColor(245, 245, 245));
    EXPECT_GT(heading.english->font().pointSize(), sentence.english->font().pointSize());
    EXPECT_EQ(heading.button->size(), QSize(30, 30));
    EXPECT_EQ(sentence.button->size(), QSize(24, 24));
    // Rows follow each other downwards without overlapping.
    for (qsizetype i = 1; i < window->rows().size(); ++i)
        EXPECT_GT(window->rows()[i].english->y(), window->rows()[i - 1].translation->geometry().bottom());
}

TEST_F(LessonText, SentencesPlayTheirSliceOfTheRecording)
{
    QStringList lines = unitFile(QString(), 6);
    lines[4] = u"[0:08.00]Line 5.＠第5行"_s; // line 4 starts and ends at 8 s
    open(u"X"_s, lines);
    ASSERT_EQ(window->rows().size(), 6);

    // A click on the English plays from its start to the next line's start.
    QTest::mouseClick(window->rows()[1].english, Qt::LeftButton);
    ASSERT_TRUE(playing());
    EXPECT_EQ(window->channel().FStart, bytes(4));
    EXPECT_EQ(window->channel().FEnd, bytes(6));

    // Start equal to end: nothing new plays.
    const qb::AudioHandle first = window->channel().FHandle;
    window->playSentence(3);
    EXPECT_EQ(window->channel().FHandle, first);
    EXPECT_EQ(window->channel().FStart, bytes(4));

    // The file's last line plays to the end of the recording.
    window->playSentence(5);
    ASSERT_TRUE(playing());
    EXPECT_EQ(window->channel().FStart, bytes(12));
    EXPECT_EQ(window->channel().FEnd, 0);

    // Hiding the window stops its sound.
    window->hide();
    EXPECT_FALSE(playing());
}

TEST_F(LessonText, ReadingThePartPlaysItsRange)
{
    open(u"P"_s, unitFile(u"5,14,23"_s, 30));
    QTest::mouseClick(window->partButtons[1], Qt::LeftButton);
    // The list is scrolled to the bottom first; reading the part must bring it back to the top.
    window->list()->verticalScrollBar()->setValue(window->list()->verticalScrollBar()->maximum());
    QTest::mouseClick(window->btnsndall, Qt::LeftButton);
    ASSERT_TRUE(playing());
    // "课文 A" is lines 5–13: from line 5's start to line 14's.
    EXPECT_EQ(window->channel().FStart, bytes(10));
    EXPECT_EQ(window->channel().FEnd, bytes(28));
    EXPECT_EQ(window->list()->verticalScrollBar()->value(), 0);

    // A part that ends on the file's last line reads to the end of the recording.
    open(u"X"_s, unitFile(QString(), 9));
    window->btnsndallClick();
    ASSERT_TRUE(playing());
    EXPECT_EQ(window->channel().FStart, bytes(2));
    EXPECT_EQ(window->channel().FEnd, 0);

    // Without the recording nothing plays.
    QFile::remove(session.LessonBase + u".mp3"_s);
    window->hide();
    open(u"X"_s, unitFile(QString(), 9));
    window->btnsndallClick();
    EXPECT_FALSE(playing());
}

TEST_F(LessonText, UnreadableTimeStopsTheBuildWithTheRowsAboveShown)
{
    QStringList lines = unitFile(QString(), 10);
    lines[5] = u"[soon]Line 6.＠第6行"_s;
    open(u"X"_s, lines);
    // Line 5 ends where line 6 begins, so it is not built either.
    EXPECT_EQ(shownLines(), range(1, 4));
    expectBuilt();
    const QLabel *note = window->unreadableNote();
    ASSERT_TRUE(note->isVisible());
    EXPECT_FALSE(note->text().isEmpty());
    EXPECT_EQ(note->palette().color(QPalette::WindowText), QColor(128, 128, 255));
    // The note sits below the last built row, in a light blue.
    EXPECT_GT(note->y(), window->rows().last().translation->geometry().bottom());

    window->btnsndallClick();
    ASSERT_TRUE(playing());
    EXPECT_EQ(window->channel().FStart, bytes(2));
    EXPECT_EQ(window->channel().FEnd, bytes(10));

    // A part read whole has no note.
    open(u"X"_s, unitFile(QString(), 4));
    EXPECT_FALSE(window->unreadableNote()->isVisible());
}

TEST_F(LessonText, MissingTimingFileShowsNoRowsOfAnotherUnit)
{
    open(u"X"_s, unitFile(QString(), 4));
    window->hide();
    // Only the timing path and the title change; showing again rebuilds from the session as it is
    // now.
    session.LrcBase = dir.filePath(u"Unit 2"_s);
    session.UnitTitle = u"Unit 2"_s;
    window->show();
    fireStartTimer();
    // Unit 2's timing file does not exist, so no Unit 1 rows remain and the note is shown instead.
    EXPECT_TRUE(window->rows().isEmpty());
    EXPECT_TRUE(window->unreadableNote()->isVisible());
    EXPECT_EQ(window->lbl_topic1->text().trimmed(), u"Unit 2"_s);
    EXPECT_FALSE(window->btnsndall->isVisible());
}

TEST_F(LessonText, TranslationsShowAndHide)
{
    open(u"X"_s, unitFile(QString(), 3));
    const auto shown = [this] {
        std::vector<bool> s;
        for (qsizetype i = 0; i < window->rows().size(); ++i)
            s.push_back(window->translationShown(i));
        return s;
    };
    EXPECT_EQ(shown(), (std::vector<bool> { false, false, false }));

    QTest::mouseClick(window->rows()[1].button, Qt::LeftButton);
    EXPECT_EQ(window->rows()[1].translation->text(), u"第2行"_s);
    QTest::mouseClick(window->rows()[1].button, Qt::LeftButton); // the button only shows
    EXPECT_EQ(shown(), (std::vector<bool> { false, true, false }));
    // A click on a translation label toggles it: row 2's hides and row 3's shows.
    QTest::mouseClick(window->rows()[1].translation, Qt::LeftButton);
    QTest::mouseClick(window->rows()[2].translation, Qt::LeftButton);
    EXPECT_EQ(shown(), (std::vector<bool> { false, false, true }));

    // btnchinese shows every translation and changes its caption; a second click hides them all
    // and restores the caption.
    QTest::mouseClick(window->btnchinese, Qt::LeftButton);
    EXPECT_EQ(shown(), (std::vector<bool> { true, true, true }));
    EXPECT_EQ(window->btnchinese->text(), u"显示英文"_s);
    QTest::mouseClick(window->btnchinese, Qt::LeftButton);
    EXPECT_EQ(shown(), (std::vector<bool> { false, false, false }));
    EXPECT_EQ(window->btnchinese->text(), u"中英对照"_s);

    // Showing a translation moves no row.
    const int below = window->rows()[2].english->y();
    window->showTranslation(1);
    EXPECT_EQ(window->rows()[2].english->y(), below);
    // The translation text is also set as the tooltip.
    EXPECT_EQ(window->rows()[1].translation->toolTip(), u"第2行"_s);
}

TEST_F(LessonText, PointerTurnsLabelsLimeAndBack)
{
    open(u"X"_s, unitFile(QString(), 2));
    // Enter turns the text lime, (0, 255, 0), and Leave restores whatever colour the label had
    // before.
    for (QLabel *label : { window->rows()[0].english, window->rows()[0].translation }) {
        const QColor before = label->palette().color(QPalette::WindowText);
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(label, &enter);
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 255, 0));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(label, &leave);
        EXPECT_EQ(label->palette().color(QPalette::WindowText), before);
    }
}

TEST_F(LessonText, WheelScrollsOneLine)
{
    open(u"X"_s, unitFile(QString(), 30));
    QScrollBar *bar = window->list()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    // Synthetic wheel events do not travel up to parents, so they go where
    // Qt delivers them from a label or a button: the list's viewport or the window.
    const auto wheel = [](QWidget *target, int delta) {
        const QPointF at(5, 5);
        QWheelEvent event(
            at, target->mapToGlobal(at), {}, { 0, delta }, Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(target, &event);
    };
    wheel(window->list()->viewport(), -120); // towards the user: down
    // Each wheel event moves exactly one singleStep whatever its delta; a positive delta scrolls
    // back up.
    EXPECT_EQ(bar->value(), bar->singleStep());
    wheel(window.get(), -360); // one line for each turn, however far
    EXPECT_EQ(bar->value(), 2 * bar->singleStep());
    wheel(window->list()->viewport(), 120);
    EXPECT_EQ(bar->value(), bar->singleStep());
}

TEST_F(LessonText, ButtonsSitTopRightInARow)
{
    open(u"P"_s, unitFile(u"5,14,23"_s, 30));
    // The last button ends 20 px from the window's right edge; geometry().right() is one less than
    // that edge, hence the + 1.
    EXPECT_EQ(window->btnsndall->geometry().right() + 1, window->width() - 20);
    QWidget *order[] = { window->partButtons[0], window->partButtons[1], window->partButtons[2],
        window->partButtons[3], window->btnchinese, window->btnsndall };
    for (int i = 1; i < 6; ++i) {
        // Each button starts 5 px after the previous one ends, on the same y as the first.
        EXPECT_EQ(order[i]->x(), order[i - 1]->geometry().right() + 1 + 5);
        EXPECT_EQ(order[i]->y(), order[0]->y());
    }
    // Centred on the title.
    EXPECT_EQ(order[0]->y() + order[0]->height() / 2, window->lbl_topic1->height() / 2);
    window->resize(800, 600);
    EXPECT_EQ(window->btnsndall->geometry().right() + 1, 800 - 20);
    // After narrowing to 800 px, no row's English runs past the viewport.
    for (const Tfrm_lesson_study::Row &row : window->rows())
        EXPECT_LE(row.english->geometry().right(), window->list()->viewport()->width());
}

// On a small screen the buttons leave the title too little room beside them:
// they move below its text, and the title is shown whole.
TEST_F(LessonText, ANarrowWindowShowsTheWholeTitleAboveTheButtons)
{
    session.UnitTitle = u"Unit 2"_s;
    // Three narrow panels and one wide one; the 1159 px case checks that the same rules hold when
    // there is room.
    for (const auto &[label, header, width] :
        { std::tuple { u"P"_s, u"5,14,23"_s, 653 }, std::tuple { u"W"_s, u"6"_s, 653 },
            std::tuple { u"X"_s, QString(), 400 }, std::tuple { u"P"_s, u"5,14,23"_s, 1159 } }) {
        SCOPED_TRACE(testing::Message() << label.toStdString() << " at " << width);
        panel.resize(width, 500);
        open(label, unitFile(header, 30));
        QLabel *title = window->lbl_topic1;
        EXPECT_EQ(title->text().trimmed(), u"Unit 2"_s);
        // The rectangle the title's text takes up inside its label is mapped into window
        // coordinates below; no visible button may cover it.
        const QRect text = title->fontMetrics().boundingRect(
            title->contentsRect(), int(title->alignment()), title->text());
        for (QPushButton *button : { window->partButtons[0], window->partButtons[1], window->partButtons[2],
                 window->partButtons[3], window->btnchinese, window->btnsndall }) {
            if (button->isHidden())
                continue;
            const QRect place(title->mapTo(window.get(), text.topLeft()), text.size());
            EXPECT_FALSE(button->geometry().intersects(place)) << button->objectName().toStdString();
            // Buttons stay within the title label's height, so they sit below its text but still
            // inside the title area.
            EXPECT_LE(button->geometry().bottom(), title->geometry().bottom());
        }
    }
}

TEST_F(LessonText, EveryShowingRebuildsFromTheUnitSelectedThen)
{
    open(u"X"_s, unitFile(QString(), 3));
    // A shown translation tells a rebuild, which hides it, apart from no rebuild.
    window->showTranslation(0);

    // The main window hidden and shown again: nothing is rebuilt.
    panel.hide();
    panel.show();
    EXPECT_FALSE(window->Timer1.isActive());
    EXPECT_TRUE(window->translationShown(0));

    // Closed for another mode, the unit changed, opened again.
    window->close();
    session.UnitTitle = u"Unit 2 Colours"_s;
    session.LrcBase = dir.filePath(u"Unit 2"_s);
    qb::test::writeAll(session.LrcBase + u".lrc"_s, qb::test::encodeLrc(unitFile(QString(), 5)));
    window->show();
    fireStartTimer();
    EXPECT_EQ(shownLines(), range(1, 5));
    EXPECT_FALSE(window->translationShown(0));
    // The title is padded with four spaces on each side.
    EXPECT_EQ(window->lbl_topic1->text(), u"    Unit 2 Colours    "_s);
}

// The registered factory makes the window inside the panel it is given.
TEST_F(LessonText, RegisteredAsAnEmbeddedWindow)
{
    qb::WindowFactories factories;
    qb::addReadingWindows(factories);
    ASSERT_TRUE(factories.contains(qb::WindowId::LessonText));
    // The factory gets the session, the services, an empty third argument and the parent panel;
    // made is declared after the panel, so it deletes the window before the panel goes.
    std::unique_ptr<QWidget> made(
        factories.factory(qb::WindowId::LessonText)(session, services.services, {}, &panel));
    ASSERT_NE(qobject_cast<Tfrm_lesson_study *>(made.get()), nullptr);
    EXPECT_EQ(made->parentWidget(), &panel);
    EXPECT_EQ(made->windowTitle(), u"课文学习"_s);
}

} // namespace
