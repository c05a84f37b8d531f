#pragma once

#include <QByteArray>
#include <QString>

namespace qb
{

/// Where a word book is written: its folder as the system resolves it and
/// its file name. The book, its temporary files and its lock file all live
/// there, so that every path that reaches the book shares them.
struct BookPlace {
    QByteArray folder; ///< absolute, without symbolic links
    QByteArray name;

    QByteArray file() const { return inFolder(name); }
    /// The path of another file in the book's folder.
    QByteArray inFolder(const QByteArray &fileName) const;
    /// A file beside the book: `prefix` + name + `suffix`.
    QByteArray besideFile(const QByteArray &prefix, const QByteArray &suffix) const
    {
        return inFolder(prefix + name + suffix);
    }
};

/// The place of the book at `path`. Throws ContentError (path and reason)
/// when the book must not be written there: the path ends in a symbolic link
/// (a save would write elsewhere than where the book is addressed), it names
/// something other than a plain file, or its folder cannot be resolved.
BookPlace bookPlace(const QString &path);

/// Throws ContentError when the user may not replace the book (when it
/// exists) or create files in its folder. The file's and the folder's
/// permission bits decide, for the owner, group or others as they apply to
/// the user, for root too (who may write anything, but must not change a
/// book that was made read-only); the system's own answer must agree, which
/// adds read-only mounts and access control lists.
void requireWritable(const QString &path, const BookPlace &place);

/// Why requireWritable would refuse the book; empty when it would not.
QString whyNotWritable(const BookPlace &place);

} // namespace qb
