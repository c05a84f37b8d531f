/*
 * Tests for qb::WordBookStore: two processes or four threads adding to one counter lose no update,
 * a failed or refused change leaves the book's bytes as they were, read-only books and symbolic
 * links are never written, and an update changes only the bytes of the one element it touches in
 * every encoding books come in. Each test writes a fresh copy of the fixture book into its own
 * temporary folder. It then reads the result back either through a new store or as raw bytes, so
 * nothing a store keeps in memory can hide what is on disk.
 */
#include "content/wordbookstore.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <gtest/gtest.h>
#include <latch>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace Qt::StringLiterals;
using qb::test::readAll;
using qb::test::writeAll;

namespace
{

// Tests write copies of these bytes and compare against them, so the fixture file itself is never
// changed.
QByteArray fixtureBytes() { return readAll(qb::test::fixturePath(u"fixtures/wordbooks/hanzi1.xml"_s)); }

// Loads through a new store on each call, so the count read is the one on disk and not one a
// longer-lived store may hold; a missing or non-numeric attribute reads as 0 through toInt.
int testTotal(const QString &book, int position)
{
    const qb::WordBookDocument doc = qb::WordBookStore().load(book);
    return qb::WordBookDocument::attribute(doc.nodeAt(position), "TestTotal").toInt();
}

// Hidden and System are included so the dot-named lock file and any leftover temporary file show
// up; sorting by name makes the fixed expected lists comparable.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

/// Collects the warnings logged while it lives.
class WarningLog
{
public:
    // The handler is global to the process: the one it replaces is restored on destruction, so
    // logs must end in the reverse order they began.
    WarningLog() { m_previous = qInstallMessageHandler(&WarningLog::handle); }
    ~WarningLog() { qInstallMessageHandler(m_previous); }
    // A function-local static, so every WarningLog shares one list and it outlives them; tests
    // clear it before counting.
    static QStringList &messages()
    {
        static QStringList list;
        return list;
    }

private:
    // Only warnings are kept, and nothing is passed on to the handler that was replaced.
    static void handle(QtMsgType type, const QMessageLogContext &, const QString &text)
    {
        if (type == QtWarningMsg)
            messages().append(text);
    }
    QtMessageHandler m_previous = nullptr;
};

/// A folder in memory where there is one: the syncs of a thousand saves
/// cost nothing there, and locking does not depend on the file system.
QString scratchFolder()
{
    // An empty template makes QTemporaryDir fall back to the default temporary location; the X's
    // are replaced with random characters.
    return QFileInfo(u"/dev/shm"_s).isWritable() ? u"/dev/shm/qbstore-XXXXXX"_s : QString();
}

// fork copies only the calling thread, so the test checks the Linux status file for exactly one
// thread; where the file cannot be read this returns false and the test stops.
bool singleThreaded()
{
    QFile status(u"/proc/self/status"_s);
    return status.open(QIODevice::ReadOnly) && status.readAll().contains("\nThreads:\t1\n");
}

} // namespace

TEST(WordBookStore, TwoProcessesNeverLoseAnUpdate)
{
    ASSERT_TRUE(singleThreaded()) << "the test process has threads; cannot fork safely";
    QTemporaryDir dir(scratchFolder());
    ASSERT_TRUE(dir.isValid());
    const QString book = dir.filePath(u"hanzi1.xml"_s);
    writeAll(book, fixtureBytes());
    // The fixture may already hold a count, so the expected total is relative to this start.
    const int start = testTotal(book, 0);

    constexpr int Updates = 500;
    pid_t children[2];
    // Each child opens its own store after the fork, so the two writers share nothing but the file
    // and its lock.
    for (int c = 0; c < 2; ++c) {
        children[c] = ::fork();
        ASSERT_GE(children[c], 0);
        if (children[c] == 0) {
            qb::WordBookStore store;
            int failed = 0;
            for (int i = 0; i < Updates; ++i)
                failed += store.updateRecord(book, 0, u"1"_s, u"TestTotal"_s) ? 0 : 1;
            ::_exit(failed == 0 ? 0 : 1);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        // Every child is reaped before the total is checked, so both writers have finished.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer failed, status " << status;
    }
    // Each call adds 1 to TestTotal of position 0, so a start of 5 must end at 1005; a lost
    // read-modify-write shows up as a smaller number.
    EXPECT_EQ(testTotal(book, 0), start + 2 * Updates);
    // The lock file stays; no temporary file does.
    EXPECT_EQ(filesIn(dir.path()), QStringList({ u".hanzi1.xml.qblock"_s, u"hanzi1.xml"_s }));
}

TEST(WordBookStore, ThreadsNeverLoseAnUpdate)
{
    QTemporaryDir dir(scratchFolder());
    const QString book = dir.filePath(u"hanzi1.xml"_s);
    writeAll(book, fixtureBytes());
    const int start = testTotal(book, 0);

    // Half the threads share one store, the others have their own.
    constexpr int Threads = 4, Updates = 150;
    qb::WordBookStore shared;
    // The latch releases all four threads together, so their updates overlap as much as possible.
    std::latch go(Threads);
    std::atomic<int> failed = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t) {
        threads.emplace_back([&, t] {
            qb::WordBookStore own;
            // Odd threads use a store of their own and even ones share a single store, so updates
            // are serialised both within one store and between separate stores.
            qb::WordBookStore &store = t % 2 ? own : shared;
            go.arrive_and_wait();
            for (int i = 0; i < Updates; ++i)
                if (!store.updateRecord(book, 0, u"1"_s, u"TestTotal"_s))
                    ++failed;
        });
    }
    for (std::thread &t : threads)
        t.join();
    EXPECT_EQ(failed, 0);
    // Four threads of 150 updates each must add exactly 600.
    EXPECT_EQ(testTotal(book, 0), start + Threads * Updates);
}

TEST(WordBookStore, ChangesFollowTheRecordRulesAndAreAllOrNothing)
{
    QTemporaryDir dir;
    const QString book = dir.filePath(u"hanzi1.xml"_s);
    writeAll(book, fixtureBytes());
    qb::WordBookStore store;

    // Takes pairs of value and attribute name; afterwards the second word of lesson102 holds
    // TestTotal 1 and Fav 1, while its neighbours keep their "x", empty and "0" values.
    ASSERT_TRUE(store.updateRecord(book, 4, u"1"_s, u"TestTotal"_s, u"1"_s, u"Fav"_s));
    EXPECT_TRUE(store.lastError().isEmpty());
    const qb::UnitWords words = store.unitWords(book, u"lesson102"_s);
    EXPECT_EQ(words.UnitTestTotal, QStringList({ u"x"_s, u"1"_s, u""_s }));
    EXPECT_EQ(words.UnitFav, QStringList({ u""_s, u"1"_s, u"0"_s }));

    // Every failing case below is checked against this snapshot byte for byte.
    const QByteArray before = readAll(book);
    struct Case {
        const char *what;
        std::function<bool()> change;
    };
    // apply takes entries of position, attribute name and value; in both apply cases the valid
    // first entry must be dropped because the second one fails.
    const Case failing[] = {
        { "a comment is no word", [&] { return store.updateRecord(book, 1, u"1"_s, u"TestTotal"_s); } },
        { "one change of two has no word",
            [&] {
                return store.apply(book, { { 0, u"Fav"_s, u""_s }, { 6, u"Fav"_s, u"1"_s } });
            } },
        { "one change of two has a bad name",
            [&] {
                return store.apply(book, { { 0, u"Fav"_s, u""_s }, { 2, u"a b"_s, u"1"_s } });
            } },
        { "the change gives up",
            [&] {
                return store.modify(book, [](qb::WordBookDocument &doc) {
                    doc.setAttribute(0, u"Fav"_s, u""_s);
                    throw qb::ContentError(u"given up"_s);
                });
            } },
        { "the book is missing",
            [&] { return store.updateRecord(dir.filePath(u"hanzi9.xml"_s), 0, u"1"_s, u"TestTotal"_s); } },
    };
    // Each case must return false, leave an error message and leave the file's bytes as they were.
    for (const Case &c : failing) {
        EXPECT_FALSE(c.change()) << c.what;
        EXPECT_FALSE(store.lastError().isEmpty()) << c.what;
        EXPECT_EQ(readAll(book), before) << c.what;
    }
    // lastError holds the most recent failure, and the missing book is the last case, given as the
    // path followed by the reason.
    EXPECT_EQ(store.lastError(), u"%1: the file does not exist"_s.arg(dir.filePath(u"hanzi9.xml"_s)));
    // The lock file from the earlier successful update remains, and none of the failures leaves a
    // temporary file behind.
    EXPECT_EQ(filesIn(dir.path()), QStringList({ u".hanzi1.xml.qblock"_s, u"hanzi1.xml"_s }));

    // The store keeps working after failures; this entry clears Fav at position 0 and sets it at
    // position 2.
    ASSERT_TRUE(store.apply(book, { { 0, u"Fav"_s, u""_s }, { 2, u"Fav"_s, u"1"_s } }));
    EXPECT_EQ(store.unitWords(book, u"lesson10"_s).UnitFav.mid(0, 2), QStringList({ u""_s, u"1"_s }));
    EXPECT_EQ(store.attributeList(book, u"lesson10"_s, u"English"_s).value(1), u"book"_s);
    EXPECT_EQ(store.examples(book, 0).sentences.value(0), u"I like apples."_s);
}

// Root may write anything, so "read-only" is decided by the permission bits,
// and these cases hold when the tests run as root.
TEST(WordBookStore, ReadOnlyBooksAreNeverReplaced)
{
    struct Case {
        const char *what;
        mode_t fileMode;
        mode_t folderMode;
        QString reason;
    };
    // The second case leaves the file itself writable, but a folder that cannot be written still
    // counts as read-only for the book.
    const Case cases[] = {
        { "read-only book", 0444, 0755, u"the word book is read-only"_s },
        { "writable book in a read-only folder", 0644, 0555, u"the folder of the word book is read-only"_s },
    };
    WarningLog log;
    for (const Case &c : cases) {
        QTemporaryDir dir;
        const QString book = dir.filePath(u"hanzi1.xml"_s);
        writeAll(book, fixtureBytes());
        ASSERT_EQ(::chmod(QFile::encodeName(book).constData(), c.fileMode), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), c.folderMode), 0);
        qb::WordBookStore store;
        // Cleared for each case, so the count below belongs to this case's store alone.
        WarningLog::messages().clear();
        // Three attempts with each of the two methods give six refusals, which must yield exactly
        // one warning.
        for (int attempt = 0; attempt < 3; ++attempt) {
            EXPECT_FALSE(store.updateRecord(book, 0, u"1"_s, u"TestTotal"_s)) << c.what;
            EXPECT_FALSE(store.apply(book, { { 0, u"Fav"_s, u""_s } })) << c.what;
        }
        EXPECT_EQ(store.lastError(), book + u": "_s + c.reason) << c.what;
        // Logged once, however often the drills try.
        EXPECT_EQ(WarningLog::messages().size(), 1) << c.what;
        EXPECT_TRUE(WarningLog::messages().value(0).contains(c.reason)) << c.what;
        ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
        EXPECT_EQ(readAll(book), fixtureBytes()) << c.what;
        // Not even a lock file was made.
        EXPECT_EQ(filesIn(dir.path()), QStringList { u"hanzi1.xml"_s }) << c.what;
        // Reads still work.
        EXPECT_EQ(store.unitWords(book, u"lesson101"_s).UnitTestTotal, QStringList { u"3"_s }) << c.what;
    }
}

// Link and target are placed in separate folders so that either folder can be checked for a stray
// lock or temporary file.
TEST(WordBookStore, RefusesABookThatIsALink)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(u"elsewhere"_s);
    QDir(dir.path()).mkdir(u"xml"_s);
    const QString target = dir.filePath(u"elsewhere/hanzi1.xml"_s);
    const QString link = dir.filePath(u"xml/hanzi1.xml"_s);
    writeAll(target, fixtureBytes());
    // On Unix, QFile::link makes a symbolic link.
    ASSERT_TRUE(QFile::link(target, link));
    qb::WordBookStore store;
    EXPECT_FALSE(store.updateRecord(link, 0, u"1"_s, u"TestTotal"_s));
    EXPECT_TRUE(store.lastError().contains(u"symbolic link"_s)) << store.lastError().toStdString();
    EXPECT_EQ(readAll(target), fixtureBytes());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(filesIn(dir.filePath(u"elsewhere"_s)), QStringList { u"hanzi1.xml"_s });
    EXPECT_EQ(filesIn(dir.filePath(u"xml"_s)), QStringList { u"hanzi1.xml"_s });
    // Reading through the link is fine.
    EXPECT_EQ(store.unitWords(link, u"lesson101"_s).UnitEnglish, QStringList { u"apple"_s });
}

TEST(WordBookStore, AnUpdateChangesOnlyThatRecordsBytes)
{
    // Empty elements written both ways in one book, in the encodings books
    // come in; the update adds one attribute to one element and nothing else
    // changes.
    const QString text = u"<?xml version=\"1.0\" encoding=\"%1\"?>\r\n<hanzi>\r\n"
                         "\t<lesson101a English=\"YQ==\"></lesson101a>\r\n"
                         "\t<lesson101b English=\"Yg==\" note=\"a/>b\"/>\r\n"
                         "\t<lesson101c English=\"Yw==\" note=\"x>\"></lesson101c>\r\n"
                         "\t<lesson101d><n/><m></m></lesson101d>\r\n"
                         "\t<lesson101e Fav=\"\"/>\r\n"
                         "</hanzi>\r\n"_s;
    struct Case {
        const char *encoding;
        int position;
        QString element; // its start tag up to its end, before and after
        QString updated;
    };
    // Positions count the root's direct children: lesson101d is position 3 and lesson101e is 4,
    // and the elements nested inside lesson101d are not counted.
    const Case cases[] = {
        { "UTF-8", 0, u"<lesson101a English=\"YQ==\">"_s,
            u"<lesson101a English=\"YQ==\" TestTotal=\"1\">"_s },
        { "UTF-8", 1, u"note=\"a/>b\"/>"_s, u"note=\"a/>b\" TestTotal=\"1\"/>"_s },
        { "UTF-8", 2, u"note=\"x>\">"_s, u"note=\"x>\" TestTotal=\"1\">"_s },
        { "UTF-8", 3, u"<lesson101d>"_s, u"<lesson101d TestTotal=\"1\">"_s },
        { "UTF-8", 4, u"<lesson101e Fav=\"\"/>"_s, u"<lesson101e Fav=\"\" TestTotal=\"1\"/>"_s },
        { "ISO-8859-1", 0, u"<lesson101a English=\"YQ==\">"_s,
            u"<lesson101a English=\"YQ==\" TestTotal=\"1\">"_s },
        { "UTF-16", 4, u"<lesson101e Fav=\"\"/>"_s, u"<lesson101e Fav=\"\" TestTotal=\"1\"/>"_s },
    };
    for (const Case &c : cases) {
        // The encoding name goes into the XML declaration, so the store has to honour what the
        // book declares.
        const QString source = text.arg(QLatin1StringView(c.encoding));
        QString expected = source;
        // Exactly one occurrence is required, so the replace below changes only the target
        // element.
        ASSERT_EQ(expected.count(c.element), 1) << c.encoding << c.position;
        expected.replace(c.element, c.updated);
        // UTF-16 is written little-endian with a byte order mark; the text is all ASCII, so
        // toLatin1 loses nothing.
        auto encode = [&](const QString &s) -> QByteArray {
            if (QByteArrayView(c.encoding) == "UTF-16")
                return QStringEncoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom).encode(s);
            return QByteArrayView(c.encoding) == "UTF-8" ? QByteArray(s.toUtf8()) : s.toLatin1();
        };
        QTemporaryDir dir;
        const QString book = dir.filePath(u"hanzi1.xml"_s);
        writeAll(book, encode(source));
        qb::WordBookStore store;
        ASSERT_TRUE(store.updateRecord(book, c.position, u"1"_s, u"TestTotal"_s))
            << store.lastError().toStdString();
        // The whole file is compared, so CRLF line ends, tabs, the quoted '>' and '/>' inside
        // attribute values, and every other element must come back unchanged.
        EXPECT_EQ(readAll(book), encode(expected)) << c.encoding << " " << c.position;
    }
}
