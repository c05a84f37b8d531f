/*
 * Tests for the records overlay of WordBookStore. When a shipped word book under
 * Data/<edition>/xml cannot be written, changes go to a copy in a per-user records folder, and
 * later reads use that copy. userRecordsFolder follows XDG_DATA_HOME, which DataHome points at a
 * temporary folder. Program builds a program folder with the fixture word book in each edition
 * folder given. The tests check where the copy lives, that the shipped book and its folder stay
 * untouched, and that the copy matches an in-place change byte for byte. They also check that
 * writable books and books outside an edition folder get no copy.
 */
#include "content/contentpaths.h"
#include "content/settings.h"
#include "content/wordbookstore.h"
#include "testsupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace Qt::StringLiterals;
using qb::test::readAll;
using qb::test::writeAll;

namespace
{

QByteArray fixtureBytes() { return readAll(qb::test::fixturePath(u"fixtures/wordbooks/hanzi1.xml"_s)); }

// The book is loaded afresh through the store, so the value comes from whichever file readPath
// chooses.
int testTotal(const qb::WordBookStore &store, const QString &book, int position)
{
    return qb::WordBookDocument::attribute(store.load(book).nodeAt(position), "TestTotal").toInt();
}

// Hidden and system entries are listed too, so a leftover temporary or backup file beside the book
// would show.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

void setMode(const QString &path, mode_t mode)
{
    // ASSERT in a void helper ends only this helper on failure; the calling test keeps running.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

/// Points XDG_DATA_HOME at a folder of its own while it lives.
class DataHome
{
public:
    // Saves whether the variable was set, and its value, so that the destructor can restore the
    // environment exactly.
    DataHome()
        : m_had(qEnvironmentVariableIsSet("XDG_DATA_HOME"))
        , m_previous(qgetenv("XDG_DATA_HOME"))
    {
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.path()));
    }
    ~DataHome()
    {
        if (m_had)
            qputenv("XDG_DATA_HOME", m_previous);
        else
            qunsetenv("XDG_DATA_HOME");
    }
    // This is the folder userRecordsFolder is expected to give under this data home.
    QString records() const { return m_dir.filePath(u"quillbrook"_s); }

private:
    QTemporaryDir m_dir;
    bool m_had;
    QByteArray m_previous;
};

/// A program folder whose content has word book 1 of the edition folders given.
struct Program {
    QTemporaryDir dir;
    // dir is declared before root, so the temporary folder exists when root is built from its
    // path.
    qb::ContentRoot root { dir.path() };

    // Each edition folder gets the same fixture bytes at Data/<folder>/xml/hanzi1.xml.
    explicit Program(const QStringList &folders)
    {
        for (const QString &folder : folders)
            writeAll(dir.filePath(u"Data/"_s + folder + u"/xml/hanzi1.xml"_s), fixtureBytes());
    }
    QString book(const QString &folder) const { return root.wordBook(folder, 1); }
    /// Gives back write permission so that the folder can be removed.
    ~Program()
    {
        // This runs before the QTemporaryDir member is destroyed, so every folder is writable
        // again when that member removes the tree.
        QDirIterator it(dir.path(), QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        setMode(dir.path(), 0755);
        while (it.hasNext())
            ::chmod(QFile::encodeName(it.next()).constData(), 0755);
    }
};

} // namespace

// Read-only by the permission bits, which holds when the tests run as root.
TEST(RecordsOverlay, AReadOnlyBookIsChangedInTheUsersCopyAndReadFromThere)
{
    struct Case {
        const char *what;
        QStringList readOnly; // relative to the program folder; the book is 0444, folders 0555
    };
    // The three layouts are the book alone read-only, its folder alone read-only, and every level
    // up to the program folder read-only.
    const Case cases[] = {
        { "read-only file", { u"Data/pq/xml/hanzi1.xml"_s } },
        { "read-only folder", { u"Data/pq/xml"_s } },
        { "installed read-only tree",
            { u"Data/pq/xml/hanzi1.xml"_s, u"Data/pq/xml"_s, u"Data/pq"_s, u"Data"_s, u"."_s } },
    };
    for (const Case &c : cases) {
        // A fresh data home and program for each case keep the records of one case out of the
        // next.
        const DataHome home;
        Program program({ u"pq"_s });
        const QString book = program.book(u"pq"_s);
        for (const QString &path : c.readOnly)
            setMode(QDir::cleanPath(program.dir.filePath(path)), path.endsWith(u".xml"_s) ? 0444 : 0555);

        // The copy path repeats the book's place below Data inside the records folder:
        // Data/pq/xml/hanzi1.xml maps to pq/xml/hanzi1.xml.
        qb::WordBookStore store(qb::WordBookStore::userRecordsFolder());
        EXPECT_EQ(store.recordsFolder(), home.records()) << c.what;
        const QString copy = home.records() + u"/pq/xml/hanzi1.xml"_s;
        EXPECT_EQ(store.userCopyOf(book), copy) << c.what;
        const int start = testTotal(store, book, 0);
        // Until a change is saved, reads use the shipped book.
        EXPECT_EQ(store.readPath(book), book) << c.what << ": no copy yet";

        // Two TestTotal updates around one apply of Fav and English at position 2; the later
        // checks expect TestTotal to rise by 2.
        ASSERT_TRUE(store.updateRecord(book, 0, u"1"_s, u"TestTotal"_s)) << store.lastError().toStdString();
        EXPECT_TRUE(store.lastError().isEmpty()) << c.what;
        ASSERT_TRUE(store.apply(book, { { 2, u"Fav"_s, u"1"_s }, { 2, u"English"_s, u"YmlrZQ=="_s } }))
            << c.what;
        ASSERT_TRUE(store.updateRecord(book, 0, u"1"_s, u"TestTotal"_s)) << c.what;

        // The shipped book keeps its bytes, and its folder gains no other file.
        EXPECT_EQ(readAll(book), fixtureBytes()) << c.what;
        EXPECT_EQ(filesIn(QFileInfo(book).path()), QStringList { u"hanzi1.xml"_s }) << c.what;
        EXPECT_EQ(store.readPath(book), copy) << c.what;
        struct stat st {
        };
        ASSERT_EQ(::stat(QFile::encodeName(home.records()).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u) << c.what << ": records are private";
        // Every read sees the changes, a fresh store's too.
        const qb::WordBookStore later(qb::WordBookStore::userRecordsFolder());
        // A second store built on the same folder sees the changes, so the overlay rests on the
        // files on disk, not on state kept in the first store.
        EXPECT_EQ(testTotal(later, book, 0), start + 2) << c.what;
        EXPECT_EQ(later.unitWords(book, u"lesson10"_s).UnitFav.value(1), u"1"_s) << c.what;
        EXPECT_EQ(later.attributeList(book, u"lesson10"_s, u"English"_s).value(1), u"bike"_s) << c.what;
        EXPECT_EQ(later.examples(book, 0).sentences.value(0), u"I like apples."_s) << c.what;
        // The copy holds exactly what the same changes make of a writable book.
        QTemporaryDir twinDir;
        const QString twin = twinDir.filePath(u"hanzi1.xml"_s);
        writeAll(twin, fixtureBytes());
        // The same three changes applied to a writable book by a store without a records folder
        // give the reference bytes.
        qb::WordBookStore inPlace;
        ASSERT_TRUE(inPlace.updateRecord(twin, 0, u"1"_s, u"TestTotal"_s));
        ASSERT_TRUE(inPlace.apply(twin, { { 2, u"Fav"_s, u"1"_s }, { 2, u"English"_s, u"YmlrZQ=="_s } }));
        ASSERT_TRUE(inPlace.updateRecord(twin, 0, u"1"_s, u"TestTotal"_s));
        EXPECT_EQ(readAll(copy), readAll(twin)) << c.what;

        // Without a records folder the change fails and the shipped book is read.
        qb::WordBookStore strict;
        // A default-constructed store has no records folder, so a read-only book cannot be
        // changed, and reads still give the shipped value.
        EXPECT_FALSE(strict.updateRecord(book, 0, u"1"_s, u"TestTotal"_s)) << c.what;
        EXPECT_EQ(strict.readPath(book), book) << c.what;
        EXPECT_EQ(testTotal(strict, book, 0), start) << c.what;
    }
}

TEST(RecordsOverlay, EditionsSharingAFolderShareTheirCopy)
{
    const DataHome home;
    Program program({ u"pq"_s, u"rq"_s });
    // Every settings file gets the same page list; only BanBen differs, pointing PQ and HQ at
    // folder pq and RQ at rq.
    const QByteArray pages = "[Book]\npage=1,2,3,4,5,6,7,8,9,10,11,12\n";
    writeAll(program.dir.filePath(u"Data/systxt/SetPQ.ini"_s), "[BasicSet]\nBanBen=pq\n" + pages);
    writeAll(program.dir.filePath(u"Data/systxt/SetHQ.ini"_s), "[BasicSet]\nBanBen=pq\n" + pages);
    writeAll(program.dir.filePath(u"Data/systxt/SetRQ.ini"_s), "[BasicSet]\nBanBen=rq\n" + pages);
    // Maps an edition code to word book 1 of the folder its settings name, so PQ and HQ give the
    // same path.
    auto bookOf = [&](const QString &code) {
        return program.root.wordBook(qb::loadEditionSettings(program.root, code).settings.CurEdition, 1);
    };
    for (const QString &folder : { u"pq"_s, u"rq"_s })
        setMode(program.dir.filePath(u"Data/"_s + folder + u"/xml"_s), 0555);

    qb::WordBookStore store(qb::WordBookStore::userRecordsFolder());
    // Each of the two updates adds 1 to the one shared copy, whichever edition code reaches it.
    const int start = testTotal(store, bookOf(u"PQ"_s), 0);
    ASSERT_TRUE(store.updateRecord(bookOf(u"PQ"_s), 0, u"1"_s, u"TestTotal"_s))
        << store.lastError().toStdString();
    ASSERT_TRUE(store.updateRecord(bookOf(u"HQ"_s), 0, u"1"_s, u"TestTotal"_s))
        << store.lastError().toStdString();
    EXPECT_EQ(testTotal(store, bookOf(u"PQ"_s), 0), start + 2);
    EXPECT_EQ(testTotal(store, bookOf(u"HQ"_s), 0), start + 2);
    // Another folder has records of its own.
    EXPECT_EQ(testTotal(store, bookOf(u"RQ"_s), 0), start);
    // Only pq gains a folder in the records, since nothing was written for rq.
    EXPECT_EQ(QDir(home.records()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList { u"pq"_s });
}

TEST(RecordsOverlay, AWritablePortableBookIsChangedInPlace)
{
    const DataHome home;
    Program program({ u"pq"_s });
    // The book and its folder stay writable in this test.
    const QString book = program.book(u"pq"_s);
    qb::WordBookStore store(qb::WordBookStore::userRecordsFolder());
    const int start = testTotal(store, book, 0);
    ASSERT_TRUE(store.updateRecord(book, 0, u"1"_s, u"TestTotal"_s)) << store.lastError().toStdString();
    // The shipped file itself changes, and the records folder is never created.
    EXPECT_NE(readAll(book), fixtureBytes());
    EXPECT_EQ(testTotal(qb::WordBookStore(), book, 0), start + 1);
    EXPECT_FALSE(QFileInfo::exists(home.records()));

    // A copy left from a time the folder was read-only does not hide the
    // book once it is writable again.
    writeAll(store.userCopyOf(book), fixtureBytes());
    // A leftover copy is ignored while the book is writable: readPath stays on the book, the
    // update lands there, and the copy keeps the fixture bytes.
    EXPECT_EQ(store.readPath(book), book);
    ASSERT_TRUE(store.updateRecord(book, 0, u"1"_s, u"TestTotal"_s));
    EXPECT_EQ(testTotal(store, book, 0), start + 2);
    EXPECT_EQ(readAll(store.userCopyOf(book)), fixtureBytes());
}

TEST(RecordsOverlay, BooksOutsideAnEditionFolderHaveNoCopy)
{
    QTemporaryDir dir;
    // The store is given a records folder inside the temporary folder rather than the user's.
    const qb::WordBookStore store(dir.filePath(u"records"_s));
    const QString book = dir.filePath(u"hanzi1.xml"_s);
    writeAll(book, fixtureBytes());
    setMode(book, 0444);
    // A copy path exists only for a book at Data/<edition>/xml/. None is given for the book at the
    // top, for xml without Data, for Data/xml without an edition, or for a folder other than xml.
    for (const QString &path : { book, dir.filePath(u"xml/hanzi1.xml"_s),
             dir.filePath(u"Data/xml/hanzi1.xml"_s), dir.filePath(u"Data/pq/other/hanzi1.xml"_s) })
        EXPECT_TRUE(store.userCopyOf(path).isEmpty()) << path.toStdString();
    qb::WordBookStore writer(dir.filePath(u"records"_s));
    // Without a copy path a read-only book cannot be changed, and lastError names the book.
    EXPECT_FALSE(writer.updateRecord(book, 0, u"1"_s, u"TestTotal"_s));
    EXPECT_EQ(writer.lastError(), book + u": the word book is read-only"_s);
    // Data and xml match in any case, and the copy path spells the xml folder in lower case.
    EXPECT_EQ(store.userCopyOf(dir.filePath(u"DATA/pq/XML/hanzi1.xml"_s)),
        dir.filePath(u"records/pq/xml/hanzi1.xml"_s));
    // Without a records folder there is no copy path, even for a book in the expected layout.
    EXPECT_TRUE(qb::WordBookStore().userCopyOf(dir.filePath(u"Data/pq/xml/hanzi1.xml"_s)).isEmpty());
}
