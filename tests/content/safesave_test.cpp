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

QByteArray fixtureBytes() { return readAll(qb::test::fixturePath(u"fixtures/wordbooks/hanzi1.xml"_s)); }

/// Names of the temporary files a save of `book` can leave behind.
QStringList tempFiles(const QString &book)
{
    const QFileInfo info(qb::safeSaveTempPrefix(book));
    return QDir(info.absolutePath())
        .entryList({ info.fileName() + u'*' }, QDir::Files | QDir::Hidden | QDir::System);
}

/// Replaces the system calls of the save for one test.
class IoFault
{
public:
    IoFault(decltype(qb::SafeSaveIo::write) write, decltype(qb::SafeSaveIo::fsync) fsync)
        : m_saved(qb::safeSaveIo())
    {
        if (write)
            qb::safeSaveIo().write = write;
        if (fsync)
            qb::safeSaveIo().fsync = fsync;
    }
    ~IoFault() { qb::safeSaveIo() = m_saved; }

private:
    qb::SafeSaveIo m_saved;
};

ssize_t halfThenFull(int fd, const void *data, size_t size)
{
    static bool half = false;
    half = !half;
    if (half && size > 1)
        return ::write(fd, data, size / 2);
    errno = ENOSPC;
    return -1;
}

ssize_t noProgress(int, const void *, size_t) { return 0; }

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
    ~ScratchMount()
    {
        if (m_mounted)
            ::umount2(m_target.constData(), MNT_DETACH);
    }

    bool tmpfs(const QString &target, const char *options)
    {
        m_target = QFile::encodeName(target);
        privateNamespace();
        m_mounted = ::mount("tmpfs", m_target.constData(), "tmpfs", 0, options) == 0;
        return m_mounted;
    }

    bool readOnlyBind(const QString &source, const QString &target)
    {
        m_target = QFile::encodeName(target);
        privateNamespace();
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
    ASSERT_EQ(::chmod(QFile::encodeName(book).constData(), 0640), 0);
    qb::saveFileSafely(book, "new bytes");
    EXPECT_EQ(readAll(book), QByteArray("new bytes"));
    EXPECT_EQ(QFileInfo(book).permissions() & 0x7777,
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser
            | QFileDevice::ReadGroup);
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

TEST(SafeSave, SavesThroughASymbolicLink)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(u"real"_s);
    const QString target = dir.filePath(u"real/hanzi1.xml"_s);
    const QString link = dir.filePath(u"hanzi1.xml"_s);
    writeAll(target, "old");
    ASSERT_TRUE(QFile::link(target, link));
    qb::saveFileSafely(link, "new");
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readAll(target), QByteArray("new"));
    EXPECT_TRUE(tempFiles(target).isEmpty());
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
        IoFault fault(c.write, c.fsync);
        qb::WordBookDocument doc;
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
        while (filler.write(block) == block.size() && filler.flush()) { }
    }
    qb::WordBookDocument doc;
    EXPECT_FALSE(qb::UpdateWordRecord(doc, book, 5, u"1"_s, u"TestTotal"_s));
    EXPECT_EQ(readAll(book), bytes);
    EXPECT_TRUE(tempFiles(book).isEmpty());

    // With room again the same update goes through.
    QFile::remove(dir.filePath(u"filler"_s));
    EXPECT_TRUE(qb::UpdateWordRecord(doc, book, 5, u"1"_s, u"TestTotal"_s));
    EXPECT_EQ(qb::ReadUnitWords(book, u"lesson101"_s).UnitTestTotal.value(5), u"1"_s);
}

TEST(SafeSave, ReadOnlyFolderLeavesTheBookAsItWas)
{
    QTemporaryDir dir;
    QTemporaryDir view;
    const QString book = dir.filePath(u"hanzi1.xml"_s);
    writeAll(book, fixtureBytes());
    ScratchMount mount;
    QString path;
    if (mount.readOnlyBind(dir.path(), view.path())) {
        path = QDir(view.path()).filePath(u"hanzi1.xml"_s);
    } else if (::geteuid() != 0) {
        // Without mounts, permissions do the job for an ordinary user.
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0555), 0);
        path = book;
    } else {
        GTEST_SKIP() << "running as root without permission to mount: no way to make a folder read-only";
    }
    qb::WordBookDocument doc;
    EXPECT_FALSE(qb::UpdateWordRecord(doc, path, 0, u"1"_s, u"TestTotal"_s, u"1"_s, u"Fav"_s));
    EXPECT_EQ(readAll(book), fixtureBytes());
    EXPECT_TRUE(tempFiles(book).isEmpty());
    ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
}

// A child process updates records as fast as it can and acknowledges each
// saved update through a pipe; it is killed at a random moment, 1,000 times.
// The book must always parse and hold every acknowledged update.
TEST(SafeSave, SurvivesBeingKilledAtAnyMoment)
{
    // Forking is only safe from a single-threaded process.
    {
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
    const int words = int(start.size());
    QList<int> counts(words, 0);

    // How long one update takes, to spread the kills over a few of them.
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 10; ++i) {
        qb::WordBookDocument doc;
        ASSERT_TRUE(qb::UpdateWordRecord(doc, book, i % words, u"1"_s, u"TestTotal"_s));
        ++counts[i % words];
    }
    const qint64 updateMicros = std::max<qint64>(1,
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count()
            / 10);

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
        while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0)
            acks += int(n);
        ::close(fds[0]);
        acknowledged += acks;

        if (!tempFiles(book).isEmpty())
            ++strays;
        qb::UnitWords now;
        ASSERT_NO_THROW(now = qb::ReadUnitWords(book, u"lesson101"_s)) << "round " << round;
        ASSERT_EQ(now.size(), words);
        // Acknowledged updates went to k % words for k < acks; update number
        // acks may have been saved without its acknowledgement.
        for (int w = 0; w < words; ++w) {
            const int expected = counts[w] + acks / words + (w < acks % words ? 1 : 0);
            const int found = now.UnitTestTotal[w].toInt();
            const bool inFlight = w == acks % words;
            ASSERT_TRUE(found == expected || (inFlight && found == expected + 1))
                << "round " << round << " word " << w << ": " << found << " instead of " << expected;
            counts[w] = found;
        }
    }
    std::printf(
        "killed 1000 writers: %d acknowledged updates, %d temporary files left over\n", acknowledged, strays);

    // The next save clears whatever a killed save left behind.
    qb::WordBookDocument doc;
    ASSERT_TRUE(qb::UpdateWordRecord(doc, book, 0, u"1"_s, u"TestTotal"_s));
    EXPECT_TRUE(tempFiles(book).isEmpty());
}
