// The screenshot tour over the test textbook (CTest fixture "textbook") with
// the demo's movies added, run as the program it is.
#include "authoring/movies.h"
#include "authoring/writers.h"
#include "tour.h"

#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>

using namespace Qt::StringLiterals;

namespace
{

// The built test textbook, located through a build-time macro. SetUp skips every TourTest when its
// SetPQ.ini is missing.
const QString Textbook = QStringLiteral(QB_BINARY_DIR "/textbook/Data");

struct TourRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the tour program and waits up to 120000 ms. On timeout it kills the process and returns
// exitCode -1 with a message in err. A crash also yields -1, because exitCode() counts only after
// a normal exit.
TourRun tour(const QStringList &args)
{
    QProcess process;
    process.start(QStringLiteral(QB_BIN_DIR "/quillbrook-tour"), args);
    TourRun run;
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        run.err = u"the tour did not end"_s;
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

/// Lines of `text` that start with `prefix`, without it.
QStringList linesAfter(const QString &text, const QString &prefix)
{
    QStringList found;
    for (const QString &line : text.split(u'\n', Qt::SkipEmptyParts))
        if (line.startsWith(prefix))
            found << line.mid(prefix.size()).section(u' ', 0, 0);
    return found;
}

class TourTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString data;
    QString pictures;

    void SetUp() override
    {
        if (!QFileInfo(Textbook + u"/systxt/SetPQ.ini"_s).isFile())
            GTEST_SKIP() << "the test textbook has not been built";
        ASSERT_TRUE(dir.isValid());
        data = dir.filePath(u"Data"_s);
        pictures = dir.filePath(u"shots"_s);
        std::error_code error;
        // The textbook is copied into the temporary folder so tests can delete files and add
        // movies without touching the built one.
        std::filesystem::copy(
            Textbook.toStdString(), data.toStdString(), std::filesystem::copy_options::recursive, error);
        ASSERT_FALSE(error) << error.message();
        // The test textbook ships no movies; the demo's are the program's.
        qb::authoring::OutputTree out(data);
        // writeMovies returns how many it wrote, and at least one is required.
        ASSERT_GT(qb::authoring::writeMovies(QStringLiteral(QB_SOURCE_DIR "/demo"), out), 0);
    }
};

TEST_F(TourTest, EveryWindowOpensAndGivesAPictureWithContent)
{
    const TourRun list = tour({ u"--list"_s });
    ASSERT_EQ(list.exitCode, 0);
    // --list prints one window name per line, and at least 17 are expected.
    const QStringList names = list.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(names.size(), 17);

    const TourRun run = tour({ u"--data"_s, data, u"--out"_s, pictures });
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Saved names carry their .png suffix and skipped names do not, which is why ".png" is added
    // only for the saved check.
    const QStringList saved = linesAfter(run.out, u"saved "_s);
    const QStringList skipped = linesAfter(run.out, u"skipped "_s);
    // Only the practice windows still to come may be missing.
    const QSet<QString> later { u"sentence-practice"_s, u"word-order"_s, u"new-word-practice"_s,
        u"memorising-range"_s, u"memorising"_s };
    for (const QString &name : skipped)
        EXPECT_TRUE(later.contains(name)) << name.toStdString();
    for (const QString &name : names) {
        if (skipped.contains(name))
            continue;
        EXPECT_TRUE(saved.contains(name + u".png"_s)) << name.toStdString();
        const QImage picture(pictures + u'/' + name + u".png"_s);
        EXPECT_FALSE(picture.isNull()) << name.toStdString();
        // Besides loading, each picture must not be all one colour and must be at least 300 pixels
        // wide.
        EXPECT_FALSE(qb::tour::isBlank(picture)) << name.toStdString();
        EXPECT_GE(picture.width(), 300) << name.toStdString();
    }
}

TEST_F(TourTest, AWindowThatCannotOpenFailsTheTour)
{
    // Without its movie the lesson menu has nothing to show.
    ASSERT_TRUE(QFile::remove(data + u"/systxt/kwxx.dat"_s));
    const TourRun run = tour({ u"--data"_s, data, u"--out"_s, pictures, u"--only"_s, u"main-lesson-menu"_s });
    // The failure must show in both the exit code and standard error, and no picture may be left
    // for that window.
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.err.contains(u"failed main-lesson-menu"_s)) << run.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(pictures + u"/main-lesson-menu.png"_s));
}

TEST(TourBlank, OneColourIsBlankAnyOtherPixelIsNot)
{
    struct Case {
        QSize size;
        QColor fill;
        std::optional<QColor> dot;
        bool blank;
    };
    // A 0×0 image counts as blank. A single pixel one red step away from black is enough to make
    // an image not blank, so the comparison is exact.
    const Case cases[] = {
        { { 0, 0 }, Qt::white, {}, true },
        { { 40, 30 }, Qt::black, {}, true },
        { { 40, 30 }, Qt::white, {}, true },
        { { 40, 30 }, Qt::black, QColor(1, 0, 0), false },
        { { 40, 30 }, Qt::white, Qt::black, false },
    };
    for (const Case &c : cases) {
        QImage image(c.size, QImage::Format_RGB32);
        image.fill(c.fill);
        if (c.dot)
            image.setPixelColor(c.size.width() - 1, c.size.height() - 1, *c.dot);
        EXPECT_EQ(qb::tour::isBlank(image), c.blank) << c.size.width() << " " << c.fill.name().toStdString();
    }
}

} // namespace
