/*
 * Splits a book path into a resolved folder and a file name, refusing names that end in a link or
 * name no plain file. It judges whether the book and its folder may be written by two tests that
 * must both pass: the permission bits of the user's class, and the system's access check with
 * effective ids.
 */
#include "bookplace.h"

#include "contenterror.h"

#include <QFile>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace qb
{

namespace
{

[[noreturn]] void refuse(const QString &path, const QString &reason)
{
    throw ContentError(u"%1: %2"_s.arg(path, reason));
}

QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// The effective group and every supplementary group count; getgroups is asked first for the count
// and then for the list.
bool inGroup(gid_t gid)
{
    if (gid == ::getegid())
        return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0)
        return false;
    std::vector<gid_t> groups(size_t(count), 0);
    const int got = ::getgroups(count, groups.data());
    for (int i = 0; i < got; ++i)
        if (groups[size_t(i)] == gid)
            return true;
    return false;
}

/// Whether the permission bits of the class that applies to the user
/// (owner, group or others) grant all of `need` (a combination of the
/// owner's bits, S_IWUSR and S_IXUSR).
bool bitsAllow(const struct stat &st, mode_t need)
{
    // Only the one class that applies counts, so an owner without write is refused even when
    // others may write. Example: need 0300 becomes 03; for a user in the others class, mode 0755
    // grants 05, and 05 & 03 is 01, not 03, so it is refused.
    int shift = 6;
    if (st.st_uid != ::geteuid())
        shift = inGroup(st.st_gid) ? 3 : 0;
    const mode_t granted = (st.st_mode >> shift) & 07;
    return (granted & (need >> 6)) == (need >> 6);
}

bool userMay(const QByteArray &file, const struct stat &st, mode_t bits, int accessMode)
{
    return bitsAllow(st, bits) && ::faccessat(AT_FDCWD, file.constData(), accessMode, AT_EACCESS) == 0;
}

} // namespace

QByteArray BookPlace::inFolder(const QByteArray &fileName) const
{
    return folder + (folder.endsWith('/') ? "" : "/") + fileName;
}

BookPlace bookPlace(const QString &path)
{
    const QByteArray encoded = QFile::encodeName(path);
    const qsizetype slash = encoded.lastIndexOf('/');
    const QByteArray name = slash < 0 ? encoded : encoded.mid(slash + 1);
    // "book.xml" gives folder ".", "/book.xml" gives "/", and "a/b.xml" gives "a".
    const QByteArray folder = slash < 0 ? QByteArray(".")
        : slash == 0                    ? QByteArray("/")
                                        : encoded.left(slash);
    if (name.isEmpty() || name == "." || name == "..")
        refuse(path, u"not the path of a file"_s);

    // Only the folder is resolved, so links inside the folder path are followed, while the last
    // component goes to lstat below, which sees a link itself.
    char resolved[PATH_MAX];
    if (!::realpath(folder.constData(), resolved))
        refuse(path, u"the folder cannot be found: %1"_s.arg(systemError(errno)));
    BookPlace place { QByteArray(resolved), name };

    struct stat st;
    // A missing book is accepted: the returned place is where it will be created.
    if (::lstat(place.file().constData(), &st) != 0) {
        if (errno == ENOENT)
            return place;
        refuse(path, u"cannot be examined: %1"_s.arg(systemError(errno)));
    }
    if (S_ISLNK(st.st_mode))
        refuse(path, u"the word book is a symbolic link; it is not written through the link"_s);
    if (!S_ISREG(st.st_mode))
        refuse(path, u"not a plain file"_s);
    return place;
}

QString whyNotWritable(const BookPlace &place)
{
    struct stat st;
    const QByteArray file = place.file();
    // When the book cannot be stat'ed, for example because it is missing, only the folder is
    // judged.
    if (::stat(file.constData(), &st) == 0 && !userMay(file, st, S_IWUSR, W_OK))
        return u"the word book is read-only"_s;
    if (::stat(place.folder.constData(), &st) != 0
        || !userMay(place.folder, st, S_IWUSR | S_IXUSR, W_OK | X_OK))
        return u"the folder of the word book is read-only"_s;
    return {};
}

void requireWritable(const QString &path, const BookPlace &place)
{
    const QString reason = whyNotWritable(place);
    if (!reason.isEmpty())
        refuse(path, reason);
}

} // namespace qb
