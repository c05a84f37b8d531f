/*
 * Checks that every content reader refuses a path that is not a regular file instead of reading it
 * or blocking on it. Readers holds one adapter per reader that turns its own way of failing,
 * whether an error code, a thrown ContentError, an empty result or a flag, into one bool. The
 * tests run each adapter against a FIFO and against devices and a folder, then load edition
 * settings whose file is a FIFO and expect an Unreadable error.
 */
#include "content/catalogue.h"
#include "content/contentpaths.h"
#include "content/fileread.h"
#include "content/ini.h"
#include "content/lrcfile.h"
#include "content/settings.h"
#include "content/wordbook.h"

#include "fifo.h"

#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using qb::test::Fifo;

namespace
{

struct ReaderCase {
    const char *name;
    /// Reads `path` as its content file and says whether it was refused as
    /// missing or unreadable.
    std::function<bool(const QString &path)> refuses;
};

// Each lambda returns true only for the failure that means the file was refused, so a reader that
// read the path without complaint counts as a failure.
const ReaderCase Readers[] = {
    { "timing file",
        [](const QString &path) { return qb::readLrcFile(path).error == qb::LrcError::CannotOpen; } },
    { "word book",
        [](const QString &path) {
            try {
                qb::ReadUnitWords(path, u"lesson101"_s);
            } catch (const qb::ContentError &) {
                return true;
            }
            return false;
        } },
    { "settings file", [](const QString &path) { return !qb::IniFile::load(path); } },
    { "catalogue", [](const QString &path) { return !qb::Catalogue::read(path).readable; } },
    { "capped read", [](const QString &path) { return !qb::readFileCapped(path, 1024); } },
};

} // namespace

TEST(RegularFilesOnly, AFifoInPlaceOfAContentFileIsRefusedWithoutBlocking)
{
    for (const ReaderCase &c : Readers) {
        SCOPED_TRACE(c.name);
        // A fresh FIFO is made for each reader, so no reader sees what an earlier one left on it.
        const Fifo fifo(u"Unit 1.lrc"_s);
        ASSERT_TRUE(fifo.made);
        bool refused = false;
        // Opening a FIFO for reading waits for a writer that never comes, so the call runs under
        // returnsWithin to catch a reader that blocks.
        EXPECT_TRUE(fifo.returnsWithin([&] { refused = c.refuses(fifo.path); })) << "the reader blocked";
        EXPECT_TRUE(refused);
    }
}

TEST(RegularFilesOnly, DevicesAndFoldersAreRefusedToo)
{
    // /dev/zero never ends and a folder has no content: neither is read.
    QTemporaryDir dir;
    // /dev/zero and /dev/null are character devices and the temporary folder is a directory; none
    // of them is a regular file.
    for (const QString &path : { u"/dev/zero"_s, u"/dev/null"_s, dir.path() }) {
        for (const ReaderCase &c : Readers)
            EXPECT_TRUE(c.refuses(path)) << c.name << " " << path.toStdString();
    }
}

TEST(RegularFilesOnly, AFifoSettingsFileEndsTheProgramInsteadOfHangingIt)
{
    const Fifo fifo(u"Data/systxt/SetPQ.ini"_s);
    ASSERT_TRUE(fifo.made);
    const qb::ContentRoot root(fifo.dir.path());
    // Guards that the settings path the root builds for edition "PQ" is the FIFO itself, so the
    // load below really meets it.
    ASSERT_EQ(root.settingsFile(u"PQ"_s), fifo.path);
    qb::SettingsLoad load;
    EXPECT_TRUE(fifo.returnsWithin([&] { load = qb::loadEditionSettings(root, u"PQ"_s); }));
    EXPECT_EQ(load.error, qb::SettingsError::Unreadable);
}
