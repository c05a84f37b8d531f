/*
 * Tests saveFileSafely and the word-book updates built on it: a save replaces the book and keeps
 * its mode, removes the book's own stray temporary files by name, refuses links and non-files, and
 * on any failure leaves the book byte for byte as it was with no leftovers. IoFault swaps the
 * write and fsync hooks in the shared safeSaveIo table and restores them when destroyed.
 * ScratchMount mounts a small tmpfs or a read-only bind, in a private mount namespace when it can.
 * OtherWriter forks a process holding the book's lock and a pid-named temporary file. The last
 * test kills a writing child 1,000 times.
 */
#include "content/booklock.h"
#include "content/safesave.h"
#include "content/wordbook.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using qb::test::readAll;
using qb::test::writeAll;

namespace
{

// The fixture is read anew on each call; the failure tests compare the book with it after each
// attempt.
QByteArray fixtureBytes() { return readAll(qb::test::fixturePath(u"fixtures/wordbooks/hanzi1.xml"_s)); }

/// Names of the temporary files a save of `book` can leave behind.
QStringList tempFiles(const QString &book)
{
    // The prefix carries the folder and the start of the temporary name; matching its file part
    // followed by "*" lists every temporary file of this book, hidden ones included.
    const QFileInfo info(qb::safeSaveTempPrefix(book));
    return QDir(info.absolutePath())
        .entryList({ info.fileName() + u'*' }, QDir::Files | QDir::Hidden | QDir::System);
}

/// Replaces the system calls of the save for one test.
class IoFault
{
public:
    // A null argument leaves that hook unchanged, so one case can fail only write and another only
    // fsync.
    IoFault(decltype(qb::SafeSaveIo::write) write, decltype(qb::SafeSaveIo::fsync) fsync)
        : m_saved(qb::safeSaveIo())
    {
        if (write)
            qb::safeSaveIo().write = write;
        if (fsync)
            qb::safeSaveIo().fsync = fsync;
    }
    // Restores the whole table copied at construction, so later tests use the real calls again.
    ~IoFault() { qb::safeSaveIo() = m_saved; }

private:
    qb::SafeSaveIo m_saved;
};

// A static flag flips on each call: the first call writes half the buffer, the next fails with
// ENOSPC, so a save sees a short write followed by a full disk. A one-byte write goes straight to
// ENOSPC.
ssize_t halfThenFull(int fd, const void *data, size_t size)
{
    static bool half = false;
    half = !half;
    if (half && size > 1)
        return ::write(fd, data, size / 2);
    errno = ENOSPC;
    return -1;
}

// Returns 0 without an error, a write that makes no progress; the case expects the update to fail
// instead of retrying for ever.
ssize_t noProgress(int, const void *, size_t) { return 0; }

// Fails every fsync with EIO after all the writes went through.
int failingSync(int)
{
    errno = EIO;
    return -1;
}

/// Mounts for the full-disk and read-only tests, in a mount namespace of
/// this process where possible so that nothing outlives the test.
class ScratchMount
{
public:
    // MNT_DETACH unmounts lazily, even while something under the mount is still open.
    ~ScratchMount()
    {
        if (m_mounted)
            ::umount2(m_target.constData(), MNT_DETACH);
    }

    bool tmpfs(const QString &target, const char *options)
    {
        m_target = QFile::encodeName(target);
        privateNamespace();
        // The options, such as "size=64k", cap the tmpfs, which makes a full disk cheap to reach.
        m_mounted = ::mount("tmpfs", m_target.constData(), "tmpfs", 0, options) == 0;
        return m_mounted;
    }

    bool readOnlyBind(const QString &source, const QString &target)
    {
        m_target = QFile::encodeName(target);
        privateNamespace();
        // A bind mount cannot be made read-only in the same call, so the source is first bound and
        // then remounted with MS_RDONLY. m_mounted is set between the two calls so the destructor
        // undoes the bind even if the remount fails.
        if (::mount(QFile::encodeName(source).constData(), m_target.constData(), nullptr, MS_BIND, nullptr)
            != 0)
            return false;
        m_mounted = true;
        return ::mount(nullptr, m_target.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr)
            == 0;
    }

private:
    static void privateNamespace()
    {
        // Runs once per process through the static local. Unsharing gives the process its own
        // mount table, and marking "/" private recursively keeps its mounts from spreading back.
        // If either call fails, the mounts that follow go to the shared table or fail, and the
        // tests skip or pass over that case.
        static const bool done = ::unshare(CLONE_NEWNS) == 0
            && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        (void)done;
    }

    QByteArray m_target;
    bool m_mounted = false;
};

/// A word book of `words` words, big enough to fill a small disk.
QByteArray generatedBook(int words)
{
    // Each word gets the base64 of its index as its English text, so every entry differs; 400
    // words come to more than 20,000 bytes, as the full-disk test asserts.
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<hanzi>\r\n";
    for (int i = 0; i < words; ++i)
        xml += "<lesson101w" + QByteArray::number(i) + " English=\"" + QByteArray::number(i).toBase64()
            + "\" Chinese=\"5Lmm\" TestTotal=\"0\"/>\r\n";
    return xml + "</hanzi>\r\n";
}

} // namespace

TEST(SafeSave, ReplacesTheFileAndKeepsItsMode)
{
    QTemporaryDir dir;
    const QString book = dir.filePath(u"hanzi1.xml"_s);
    writeAll(book, "old");
    // Mode 0640 is owner read/write plus group read; Qt reports the owner's bits under both its
    // Owner and User flags, hence the expected set.
    ASSERT_EQ(::chmod(QFile::encodeName(book).constData(), 0640), 0);
    qb::saveFileSafely(book, "new bytes");
    EXPECT_EQ(readAll(book), QByteArray("new bytes"));
    EXPECT_EQ(QFileInfo(book).permissions() & 0x7777,
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser
            | QFileDevice::ReadGroup);
    // A successful save leaves no temporary file behind.
    EXPECT_TRUE(tempFiles(book).isEmpty());

    // A new file is created too.
    const QString fresh = dir.filePath(u"hanzi2.xml"_s);
    qb::saveFileSafely(fresh, "x");
    EXPECT_EQ(readAll(fresh), QByteArray("x"));
}

TEST(SafeSave, RemovesStrayTemporaryFilesOfThatBookOnly)
{
    QTemporaryDir dir;
    const QString book = dir.filePath(u"hanzi1.xml"_s);
    writeAll(book, "old");
    // The strays are named dot, book name, ".qbsave-" and digits, this process's own pid among
    // them. Each of the others differs by a non-digit suffix, an empty suffix, another book's name
    // or a missing leading dot, and must survive the save.
    const QStringList strays = { u".hanzi1.xml.qbsave-1"_s, u".hanzi1.xml.qbsave-4194303"_s,
        u".hanzi1.xml.qbsave-%1"_s.arg(::getpid()) };
    const QStringList others = { u".hanzi1.xml.qbsave-x1"_s, u".hanzi1.xml.qbsave-"_s,
        u".hanzi10.xml.qbsave-7"_s, u"hanzi1.xml.qbsave-7"_s };
    for (const QString &name : strays + others)
        writeAll(dir.filePath(name), "half a book");
    qb::saveFileSafely(book, "new");
    for (const QString &name : strays)
        EXPECT_FALSE(QFile::exists(dir.filePath(name))) << name.toStdString();
    for (const QString &name : others)
        EXPECT_TRUE(QFile::exists(dir.filePath(name))) << name.toStdString();
}

TEST(SafeSave, RefusesABookThatIsALinkOrNoPlainFile)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(u"elsewhere"_s);
    QDir(dir.path()).mkdir(u"xml"_s);
    const QString outside = dir.filePath(u"elsewhere/hanzi1.xml"_s);
    const QString inside = dir.filePath(u"xml/real.xml"_s);
    writeAll(outside, "outside");
    writeAll(inside, "inside");
    const QString linkOut = dir.filePath(u"xml/hanzi1.xml"_s);
    const QString linkIn = dir.filePath(u"xml/hanzi2.xml"_s);
    const QString dangling = dir.filePath(u"xml/hanzi3.xml"_s);
    const QString folder = dir.filePath(u"xml/hanzi4.xml"_s);
    ASSERT_TRUE(QFile::link(outside, linkOut));
    ASSERT_TRUE(QFile::link(inside, linkIn));
    ASSERT_TRUE(QFile::link(dir.filePath(u"elsewhere/new.xml"_s), dangling));
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"xml/hanzi4.xml"_s));
    // Covers links that lead out of the folder and within it, a dangling link, a folder standing
    // where the book should be, and "xml/.." which names a directory. Each refusal message must
    // start with the path as given.
    for (const QString &path : { linkOut, linkIn, dangling, folder, dir.filePath(u"xml/.."_s) }) {
        try {
            qb::saveFileSafely(path, "new");
            ADD_FAILURE() << "saved " << path.toStdString();
        } catch (const qb::ContentError &e) {
            EXPECT_TRUE(e.message().startsWith(path)) << e.message().toStdString();
        }
    }
    EXPECT_TRUE(QFileInfo(linkOut).isSymLink());
    EXPECT_TRUE(QFileInfo(linkIn).isSymLink());
    EXPECT_EQ(readAll(outside), QByteArray("outside"));
    EXPECT_EQ(readAll(inside), QByteArray("inside"));
    EXPECT_FALSE(QFile::exists(dir.filePath(u"elsewhere/new.xml"_s)));
    // No temporary or lock file anywhere.
    EXPECT_EQ(QDir(dir.filePath(u"elsewhere"_s)).entryList(QDir::Files | QDir::Hidden).size(), 1);
    // real.xml and the three links; listing with System includes the dangling link, while the
    // hanzi4.xml folder is not counted as a file.
    EXPECT_EQ(QDir(dir.filePath(u"xml"_s)).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 4);
}

TEST(SafeSave, SavesIntoALinkedFolder)
{
    // A linked folder is where the book is addressed; the save lands in it
    // and the link stays.
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(u"real"_s);
    ASSERT_TRUE(QFile::link(dir.filePath(u"real"_s), dir.filePath(u"xml"_s)));
    writeAll(dir.filePath(u"real/hanzi1.xml"_s), "old");
    // The book is addressed through the linked folder, not through the real one.
    qb::saveFileSafely(dir.filePath(u"xml/hanzi1.xml"_s), "new");
    EXPECT_TRUE(QFileInfo(dir.filePath(u"xml"_s)).isSymLink());
    EXPECT_EQ(readAll(dir.filePath(u"real/hanzi1.xml"_s)), QByteArray("new"));
    EXPECT_TRUE(tempFiles(dir.filePath(u"real/hanzi1.xml"_s)).isEmpty());
}

/// A process that pretends to be a writer in the middle of a save of `book`:
/// it holds the book's lock (when asked) and owns the temporary file named
/// after its pid, until the test lets it go.
class OtherWriter
{
public:
    OtherWriter(const QString &book, bool holdsLock)
    {
        // The child writes one byte to ready once it holds the lock and the temporary file, and
        // the constructor waits for that byte. The child then waits on release until the parent
        // closes its write end, which brings end of file.
        int ready[2];
        if (::pipe2(ready, O_CLOEXEC) != 0 || ::pipe2(m_release, O_CLOEXEC) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ready[0]);
            ::close(m_release[1]);
            std::optional<qb::BookLock> lock;
            // _exit runs no destructors, so the lock object lives until the process ends.
            if (holdsLock)
                lock.emplace(qb::bookPlace(book));
            writeAll(temp(book, ::getpid()), "half a book");
            char c = 1;
            (void)!::write(ready[1], &c, 1);
            (void)!::read(m_release[0], &c, 1);
            ::_exit(0);
        }
        ::close(ready[1]);
        char c = 0;
        m_ready = ::read(ready[0], &c, 1) == 1;
        ::close(ready[0]);
    }
    ~OtherWriter() { finish(); }

    bool ready() const { return m_pid > 0 && m_ready; }
    pid_t pid() const { return m_pid; }

    /// Lets the writer go and waits until it has ended.
    void finish()
    {
        // m_pid is set to -1 after the wait, so the destructor does nothing after an explicit
        // finish, and nothing if the fork never happened.
        if (m_pid <= 0)
            return;
        ::close(m_release[1]);
        ::close(m_release[0]);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

    static QString temp(const QString &book, pid_t pid)
    {
        return qb::safeSaveTempPrefix(book) + QString::number(pid);
    }

private:
    pid_t m_pid = -1;
    int m_release[2] = { -1, -1 };
    bool m_ready = false;
};

TEST(SafeSave, LeavesTheTemporaryFileOfAWriterThatIsStillSaving)
{
    struct Case {
        const char *what;
        bool holdsLock;
        bool ended;
        bool kept;
    };
    // The temporary file is kept only while its writer is alive and holds the lock; once that
    // writer has ended, the save removes it.
    const Case cases[] = {
        { "a locked writer mid-save", true, false, true },
        { "a writer that has ended", true, true, false },
        { "a live process that holds no lock (its pid may be reused)", false, false, false },
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        const QString book = dir.filePath(u"hanzi1.xml"_s);
        writeAll(book, "old");
        OtherWriter writer(book, c.holdsLock);
        ASSERT_TRUE(writer.ready()) << c.what;
        const QString temp = OtherWriter::temp(book, writer.pid());
        // After finish the child has exited and its lock is gone, though its temporary file stays
        // until the save below.
        if (c.ended)
            writer.finish();
        qb::saveFileSafely(book, "new");
        EXPECT_EQ(readAll(book), QByteArray("new")) << c.what;
        EXPECT_EQ(QFile::exists(temp), c.kept) << c.what;
    }
}

TEST(SafeSave, FailedWritesLeaveTheBookAsItWas)
{
    struct Case {
        const char *what;
        decltype(qb::SafeSaveIo::write) write;
        decltype(qb::SafeSaveIo::fsync) fsync;
    };
    const Case cases[] = {
        { "short write, then a full disk", halfThenFull, nullptr },
        { "write without progress", noProgress, nullptr },
        { "sync fails", nullptr, failingSync },
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        const QString book = dir.filePath(u"hanzi1.xml"_s);
        writeAll(book, fixtureBytes());
        // The fault stays in place until the end of the iteration, so the direct save of doc below
        // meets the same failing call.
        IoFault fault(c.write, c.fsync);
        qb::WordBookDocument doc;
        // A failed update returns false, while saving the same document directly throws
        // ContentError.
        EXPECT_FALSE(qb::UpdateWordRecord(doc, book, 0, u"1"_s, u"TestTotal"_s)) << c.what;
        EXPECT_EQ(readAll(book), fixtureBytes()) << c.what;
        EXPECT_TRUE(tempFiles(book).isEmpty()) << c.what;
        EXPECT_THROW(doc.save(), qb::ContentError) << c.what;
    }
}

TEST(SafeSave, FullDiskLeavesTheBookAsItWas)
{
    QTemporaryDir dir;
    ScratchMount mount;
    // Mounting needs privileges; without them the test skips.
    if (!mount.tmpfs(dir.path(), "size=64k"))
        GTEST_SKIP() << "cannot mount a small tmpfs here; the injected write faults cover a full disk";
    const QString book = dir.filePath(u"hanzi1.xml"_s);
    const QByteArray bytes = generatedBook(400);
    ASSERT_GT(bytes.size(), 20000);
    writeAll(book, bytes);
    // Fill the rest of the disk.
    {
        QFile filler(dir.filePath(u"filler"_s));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'f');
        // Writes 4 KiB blocks until a write or flush falls short, that is, until the tmpfs is
        // full.
        while (filler.write(block) == block.size() && filler.flush()) { }
    }
    qb::WordBookDocument doc;
    EXPECT_FALSE(qb::UpdateWordRecord(doc, book, 5, u"1"_s, u"TestTotal"_s));
    EXPECT_EQ(readAll(book), bytes);
    EXPECT_TRUE(tempFiles(book).isEmpty());

    // With room again the same update goes through.
    QFile::remove(dir.filePath(u"filler"_s));
    // The same document is reused, now with room on the disk.
    EXPECT_TRUE(qb::UpdateWordRecord(doc, book, 5, u"1"_s, u"TestTotal"_s));
    // Word 5 now reads a TestTotal of "1".
    EXPECT_EQ(qb::ReadUnitWords(book, u"lesson101"_s).UnitTestTotal.value(5), u"1"_s);
}

// Root may write anything, so a book counts as read-only by its permission
// bits; these cases hold for root as well.
TEST(SafeSave, ReadOnlyBookOrFolderIsNotReplaced)
{
    struct Case {
        const char *what;
        mode_t fileMode;
        mode_t folderMode;
        bool mount;
    };
    // In 0446 only others may write, not the owner; 0555 forbids creating files in the folder;
    // 0655 denies the owner search permission, so nothing inside can be reached.
    const Case cases[] = {
        { "read-only book", 0444, 0755, false },
        { "book writable by others only", 0446, 0755, false },
        { "read-only folder", 0644, 0555, false },
        { "folder without search permission", 0644, 0655, false },
        { "read-only mount", 0644, 0755, true },
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        QTemporaryDir view;
        const QString book = dir.filePath(u"hanzi1.xml"_s);
        writeAll(book, fixtureBytes());
        ScratchMount mount;
        QString path = book;
        if (c.mount) {
            // Binds dir read-only onto view; a case that cannot mount is passed over.
            if (!mount.readOnlyBind(dir.path(), view.path()))
                continue; // no permission to mount here
            path = QDir(view.path()).filePath(u"hanzi1.xml"_s);
        }
        ASSERT_EQ(::chmod(QFile::encodeName(book).constData(), c.fileMode), 0);
        // The folder's mode is set after the book's, because chmod on the book needs the folder to
        // be searchable.
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), c.folderMode), 0);
        qb::WordBookDocument doc;
        bool saved = false;
        try {
            saved = qb::UpdateWordRecord(doc, path, 0, u"1"_s, u"TestTotal"_s, u"1"_s, u"Fav"_s);
        } catch (const qb::ContentError &) {
            // An ordinary user cannot even read a book in a folder without search permission.
        }
        EXPECT_FALSE(saved) << c.what;
        ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
        EXPECT_EQ(readAll(book), fixtureBytes()) << c.what;
        // Only the book itself may remain: no temporary or lock file.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
            QStringList { u"hanzi1.xml"_s })
            << c.what;
    }

    // The same book, writable again, is saved.
    QTemporaryDir dir;
    const QString book = dir.filePath(u"hanzi1.xml"_s);
    writeAll(book, fixtureBytes());
    ASSERT_EQ(::chmod(QFile::encodeName(book).constData(), 0644), 0);
    qb::WordBookDocument doc;
    EXPECT_TRUE(qb::UpdateWordRecord(doc, book, 0, u"1"_s, u"TestTotal"_s));
}

// A child process updates records as fast as it can and acknowledges each
// saved update through a pipe; it is killed at a random moment, 1,000 times.
// The book must always parse and hold every acknowledged update.
TEST(SafeSave, SurvivesBeingKilledAtAnyMoment)
{
    // Forking is only safe from a single-threaded process.
    {
        // The kernel's "Threads:" line in this file gives the number of threads in the process.
        QFile status(u"/proc/self/status"_s);
        ASSERT_TRUE(status.open(QIODevice::ReadOnly));
        const QByteArray text = status.readAll();
        ASSERT_TRUE(text.contains("\nThreads:\t1\n")) << "the test process has threads; cannot fork safely";
    }
    // The kill semantics do not depend on the file system; memory keeps the
    // syncs cheap so that the kills land in every phase of a save quickly.
    QTemporaryDir dir(QFileInfo(u"/dev/shm"_s).isWritable() ? u"/dev/shm/qbkill-XXXXXX"_s : QString());
    ASSERT_TRUE(dir.isValid());
    const QString book = dir.filePath(u"hanzi1.xml"_s);
    writeAll(book, generatedBook(40));
    const qb::UnitWords start = qb::ReadUnitWords(book, u"lesson101"_s);
    // counts holds, for each word, the TestTotal the test expects the book to hold.
    const int words = int(start.size());
    QList<int> counts(words, 0);

    // How long one update takes, to spread the kills over a few of them.
    const auto t0 = std::chrono::steady_clock::now();
    // Each update is expected to raise word i % words by one, which is why counts is raised to
    // match.
    for (int i = 0; i < 10; ++i) {
        qb::WordBookDocument doc;
        ASSERT_TRUE(qb::UpdateWordRecord(doc, book, i % words, u"1"_s, u"TestTotal"_s));
        ++counts[i % words];
    }
    // The average time of one update in microseconds, at least 1 so that bounded() always gets a
    // positive bound.
    const qint64 updateMicros = std::max<qint64>(1,
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count()
            / 10);

    // A fixed seed makes the sequence of sleeps repeat from run to run.
    QRandomGenerator rng(20261213);
    int strays = 0;
    int acknowledged = 0;
    for (int round = 0; round < 1000; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            qb::WordBookDocument doc;
            // Each round's child starts again at k = 0, so its update k always lands on word k %
            // words. Exit codes 3 and 4 mark a failed update or a failed acknowledgement; either
            // trips the WIFSIGNALED check.
            for (int k = 0; k < 100000; ++k) {
                if (!qb::UpdateWordRecord(doc, book, k % words, u"1"_s, u"TestTotal"_s))
                    ::_exit(3);
                const char ack = 1;
                if (::write(fds[1], &ack, 1) != 1)
                    ::_exit(4);
            }
            ::_exit(0);
        }
        ::close(fds[1]);
        ::usleep(useconds_t(rng.bounded(3 * updateMicros)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;
        int acks = 0;
        char buffer[256];
        ssize_t n;
        // The child is dead and the parent closed its write end, so read ends with 0; each byte is
        // one acknowledged update.
        while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0)
            acks += int(n);
        ::close(fds[0]);
        acknowledged += acks;

        // Left-over temporary files after a kill are counted, not treated as failures.
        if (!tempFiles(book).isEmpty())
            ++strays;
        qb::UnitWords now;
        ASSERT_NO_THROW(now = qb::ReadUnitWords(book, u"lesson101"_s)) << "round " << round;
        ASSERT_EQ(now.size(), words);
        // Acknowledged updates went to k % words for k < acks; update number
        // acks may have been saved without its acknowledgement.
        for (int w = 0; w < words; ++w) {
            // Example with 40 words and 85 acknowledgements: each word gains 2 and words 0 to 4
            // gain one more; word 5 is in flight and may hold one extra.
            const int expected = counts[w] + acks / words + (w < acks % words ? 1 : 0);
            const int found = now.UnitTestTotal[w].toInt();
            const bool inFlight = w == acks % words;
            ASSERT_TRUE(found == expected || (inFlight && found == expected + 1))
                << "round " << round << " word " << w << ": " << found << " instead of " << expected;
            // The value found is carried forward, since an unacknowledged save may have landed.
            counts[w] = found;
        }
    }
    std::printf(
        "killed 1000 writers: %d acknowledged updates, %d temporary files left over\n", acknowledged, strays);

    // The next save clears whatever a killed save left behind.
    qb::WordBookDocument doc;
    // The final update must succeed even after the last kill.
    ASSERT_TRUE(qb::UpdateWordRecord(doc, book, 0, u"1"_s, u"TestTotal"_s));
    EXPECT_TRUE(tempFiles(book).isEmpty());
}
