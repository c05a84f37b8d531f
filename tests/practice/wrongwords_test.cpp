/*
 * Checks the wrong-word list window that the training window opens. The WrongWords fixture builds
 * a PQ session over a temporary folder, registers the practice windows with a fake opener and
 * places a Tfrm_zhxl under WindowId::Training. The cases send the movie commands strListCuoCi
 * (once per missed word), ZeroListCuoCi and btncuoci through flashbgFSCommand, then read the
 * Tfrmcuoci table column by column. The word book is an XML file under Data/PQ/xml that writeBook
 * fills record by record; after words are added to the new-word book, marked reads back which
 * elements carry Fav="1".
 */
#include "content/storedtext.h"
#include "content/wordbookdocument.h"
#include "fakewindowopener.h"
#include "movies/tfrm_zhxl.h"
#include "practice/practicewindows.h"
#include "practice/tfrmcuoci.h"
#include "scripteddialogs.h"
#include "testservices.h"
#include "testsupport.h"

#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using qb::Tfrm_zhxl;
using qb::Tfrmcuoci;
using qb::WindowId;

namespace
{

// Builds one self-closing element. The English text goes through EncodeStoredText, and rest is
// appended as written; ("lesson102_01", "cat", " Fav=\"0\"") gives an element with English
// followed by Fav="0".
QByteArray record(const char *element, const QString &english, const char *rest = "")
{
    return "  <" + QByteArray(element) + " English=\"" + qb::EncodeStoredText(english).toUtf8() + "\"" + rest
        + "/>\n";
}

/// A volume test of PQ volume 1 and the wrong-word list it opens, created
/// as the program does on the first "btncuoci".
struct WrongWords : ::testing::Test {
    QTemporaryDir dir;
    qb::test::ScriptedDialogs dialogs;
    qb::test::TestServices t;
    qb::Session g;
    // Declared after g and t because members are built in declaration order and the opener is made
    // from both.
    qb::test::FakeWindowOpener opener { g, t.services };
    // Owned by the fixture and deleted in its destructor; the opener's map holds the same pointer
    // under WindowId::Training.
    Tfrm_zhxl *training = nullptr;
    QString book;

    WrongWords()
    {
        t.engine.init();
        g.root = qb::ContentRoot(dir.path());
        g.CurEdition = u"PQ"_s;
        g.TrainBookNo = 1;
        g.TrainBookName = u"三年级上册"_s;
        // The path is fixed here, but the file is only written by writeBook, so cases that skip
        // writeBook run with no book at all.
        book = dir.filePath(u"Data/PQ/xml/hanzi1.xml"_s);
        qb::addPracticeWindows(opener.factories);
        training = new Tfrm_zhxl(g, t.services);
        opener.windows.insert(WindowId::Training, training);
        // What showing the window takes from the session (the movie is missing here).
        training->FormShow();
    }
    ~WrongWords() override { delete training; }

    void movie(const QString &command, const QString &argument = {})
    {
        training->flashbgFSCommand(command, argument);
    }
    // Sends one strListCuoCi per entry, repeats included, so a word listed three times is sent
    // three times.
    void missed(const QStringList &words)
    {
        for (const QString &w : words)
            movie(u"strListCuoCi"_s, w);
    }
    // Null until the first btncuoci creates the list window, and also null if the window stored
    // under WrongWords is not a Tfrmcuoci.
    Tfrmcuoci *list() const { return qobject_cast<Tfrmcuoci *>(opener.window(WindowId::WrongWords)); }
    /// The rows as "number word count".
    QStringList rows() const
    {
        QStringList out;
        // For example, cat missed three times as the first entry reads "1 cat 3".
        const QTableWidget *lv = list()->LVmodify;
        for (int r = 0; r < lv->rowCount(); ++r)
            out.append(lv->item(r, Tfrmcuoci::ColNumber)->text() + u' '
                + lv->item(r, Tfrmcuoci::ColWord)->text() + u' ' + lv->item(r, Tfrmcuoci::ColCount)->text());
        return out;
    }
    // Four records with an XML comment after the second. cat appears twice, once with Fav="0", and
    // Dog differs from dog only in case; the add-to-book case relies on all of this.
    void writeBook()
    {
        qb::test::writeAll(book,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<hanzi>\n" + record("lesson101_01", u"cat"_s)
                + record("lesson101_02", u"Dog"_s) + "  <!-- unit 2 -->\n"
                + record("lesson102_01", u"cat"_s, " Fav=\"0\"") + record("lesson102_02", u"bird"_s)
                + "</hanzi>\n");
    }
    /// The words marked as new words in the book.
    QStringList marked() const
    {
        qb::WordBookDocument doc;
        doc.load(book);
        QStringList out;
        // Collects only elements whose Fav is exactly "1", each as its position and its decoded
        // English.
        doc.forEachElement([&](int position, pugi::xml_node element) {
            if (qb::WordBookDocument::attribute(element, "Fav") == u"1"_s)
                out.append(QString::number(position) + u' '
                    + qb::DecodeStoredText(qb::WordBookDocument::attribute(element, "English")));
        });
        return out;
    }
};

} // namespace

TEST_F(WrongWords, ZeroListCuoCiThenBtncuociShowsAnEmptyList)
{
    missed({ u"cat"_s, u"dog"_s });
    // ZeroListCuoCi clears the tally before the list is shown, so the two misses leave no rows.
    movie(u"ZeroListCuoCi"_s);
    movie(u"btncuoci"_s);
    ASSERT_NE(list(), nullptr);
    EXPECT_TRUE(list()->isVisible());
    EXPECT_EQ(list()->LVmodify->rowCount(), 0);
}

TEST_F(WrongWords, EachWordIsListedOnceWithItsMissCountInOrder)
{
    missed({ u"cat"_s, u"dog"_s, u"cat"_s, u"Cat"_s, u"cat"_s });
    movie(u"btncuoci"_s);
    // Counting is case-sensitive, so Cat gets its own row; rows keep the order of each word's
    // first miss, and cat counts 3.
    EXPECT_EQ(rows(), (QStringList { u"1 cat 3"_s, u"2 dog 1"_s, u"3 Cat 1"_s }));
    const QTableWidget *lv = list()->LVmodify;
    for (int r = 0; r < lv->rowCount(); ++r) {
        EXPECT_TRUE(lv->item(r, Tfrmcuoci::ColBlank)->text().isEmpty());
        EXPECT_TRUE(lv->item(r, Tfrmcuoci::ColSound)->text().isEmpty());
        // The sound column shows an icon and no text.
        EXPECT_FALSE(lv->item(r, Tfrmcuoci::ColSound)->icon().isNull());
    }
}

TEST_F(WrongWords, AFixedCentredWindowOnTopWithItsColumns)
{
    movie(u"btncuoci"_s);
    Tfrmcuoci *w = list();
    EXPECT_EQ(w->windowTitle(), u"错词情况统计"_s);
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    // The window's centre may be off the available screen area's centre by at most 2 px in total
    // over both axes.
    const QPoint off = w->geometry().center() - w->screen()->availableGeometry().center();
    EXPECT_LE(off.manhattanLength(), 2) << off.x() << "," << off.y();
    const QStringList captions { u" "_s, u"序号"_s, u"单词"_s, u"做错次数"_s, u"发音"_s };
    // Column 0 is a 1 px blank column; all ColumnCount columns are checked in order against these
    // captions and widths.
    const int widths[] = { 1, 100, 360, 150, 81 };
    for (int c = 0; c < Tfrmcuoci::ColumnCount; ++c) {
        EXPECT_EQ(w->LVmodify->horizontalHeaderItem(c)->text(), captions[c]);
        EXPECT_EQ(w->LVmodify->columnWidth(c), widths[c]);
    }
    EXPECT_FALSE(w->LVmodify->horizontalHeader()->sectionsClickable());
    EXPECT_EQ(w->LVmodify->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(w->LVmodify->font().pixelSize(), 19);
}

TEST_F(WrongWords, EveryShowingListsTheTallyAsItIsNow)
{
    missed({ u"cat"_s });
    movie(u"btncuoci"_s);
    EXPECT_EQ(rows(), QStringList { u"1 cat 1"_s });

    // Asked for again while on show.
    missed({ u"cat"_s, u"dog"_s });
    movie(u"btncuoci"_s);
    EXPECT_EQ(rows(), (QStringList { u"1 cat 2"_s, u"2 dog 1"_s }));

    // Closed, then shown after a new test.
    list()->close();
    // The tally is reset after the close, so the list shown again holds only the new misses.
    movie(u"ZeroListCuoCi"_s);
    missed({ u"bird"_s, u"bird"_s, u"bird"_s });
    movie(u"btncuoci"_s);
    EXPECT_TRUE(list()->isVisible());
    EXPECT_EQ(rows(), QStringList { u"1 bird 3"_s });
}

TEST_F(WrongWords, WithTheTestWindowGoneTheListIsEmpty)
{
    missed({ u"cat"_s });
    movie(u"btncuoci"_s);
    list()->close();
    // With no window under WindowId::Training, showing the list again gives no rows.
    opener.windows.remove(WindowId::Training);
    list()->show();
    EXPECT_EQ(list()->LVmodify->rowCount(), 0);
}

TEST_F(WrongWords, AClickPlaysTheWordFoundInTheSoundFolderInAnyLetterCase)
{
    // The file name comes from SoundName for "cat"; only cat gets a recording, dog has none.
    qb::test::writeAll(dir.filePath(u"Data/PQ/SOUND/"_s + qb::SoundName(u"cat"_s) + u".mp3"_s),
        qb::test::readAll(qb::test::fixturePath(u"fixtures/sound/word.mp3"_s)));
    missed({ u"cat"_s, u"dog"_s });
    movie(u"btncuoci"_s);
    QTableWidget *lv = list()->LVmodify;
    const QRect cat = lv->visualItemRect(lv->item(0, Tfrmcuoci::ColSound));
    // Clicks the centre of the sound cell in row 0, which plays cat's recording.
    QTest::mouseClick(lv->viewport(), Qt::LeftButton, {}, cat.center());
    EXPECT_NE(t.sound.SoundHandle, 0u);

    // Below the last row nothing is selected and nothing plays.
    const qb::AudioHandle playing = t.sound.SoundHandle;
    // A point 5 px above the viewport's bottom lies below both rows.
    QTest::mouseClick(lv->viewport(), Qt::LeftButton, {}, QPoint(50, lv->viewport()->height() - 5));
    EXPECT_EQ(t.sound.SoundHandle, playing);

    // No recording: silence, no message.
    list()->LVmodifyClick(1);
    EXPECT_EQ(t.sound.SoundHandle, 0u);
    EXPECT_TRUE(dialogs.boxes.isEmpty());
}

TEST_F(WrongWords, TheListedWordsGoIntoTheVolumesNewWordBook)
{
    writeBook();
    missed({ u"cat"_s, u"dog"_s, u"fish"_s });
    movie(u"btncuoci"_s);
    // Queues a single Yes for the confirmation box.
    dialogs.answers = { qb::BoxAnswer::Yes };
    list()->btnaddword->click();
    ASSERT_EQ(dialogs.boxes.size(), 2);
    EXPECT_EQ(dialogs.boxes[0].caption, u"加入生词确认？"_s);
    EXPECT_EQ(dialogs.boxes[0].buttons, qb::BoxButtons::YesNo);
    EXPECT_TRUE(dialogs.boxes[0].text.contains(u"三年级上册"_s));
    EXPECT_EQ(dialogs.boxes[1].caption, u"生词添加成功！"_s);
    // Only one word was added: dog and fish have no record spelled exactly that way, and the
    // message ends by naming them joined with 、.
    EXPECT_TRUE(dialogs.boxes[1].text.startsWith(u"已经成功将1个错词加入生词本！"_s));
    EXPECT_TRUE(dialogs.boxes[1].text.endsWith(u"dog、fish"_s));
    // Every record of "cat" (the comment takes position 2); "Dog" is another word.
    EXPECT_EQ(marked(), (QStringList { u"0 cat"_s, u"3 cat"_s }));
}

TEST_F(WrongWords, NothingIsWrittenWithoutConfirmationOrWords)
{
    writeBook();
    const QByteArray before = qb::test::readAll(book);
    movie(u"btncuoci"_s);
    // With no words in the list, the add button reports the empty list and asks nothing.
    list()->btnaddword->click();
    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_EQ(dialogs.boxes[0].text, u"错词列表中没有单词。"_s);

    missed({ u"cat"_s });
    movie(u"btncuoci"_s);
    // Answering No leaves the book byte-for-byte as before.
    dialogs.answers = { qb::BoxAnswer::No };
    list()->btnaddword->click();
    EXPECT_EQ(dialogs.boxes.size(), 2);
    EXPECT_EQ(qb::test::readAll(book), before);
}

TEST_F(WrongWords, AWordBookThatCannotBeReadIsReported)
{
    missed({ u"cat"_s });
    movie(u"btncuoci"_s);
    dialogs.answers = { qb::BoxAnswer::Yes };
    // The book was never written, so after Yes the second box reports the failure and no file is
    // created.
    list()->btnaddword->click();
    ASSERT_EQ(dialogs.boxes.size(), 2);
    EXPECT_EQ(dialogs.boxes[1].text, u"词库信息错误，添加生词失败！"_s);
    EXPECT_FALSE(QFile::exists(book));
}
