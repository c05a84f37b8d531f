/*
 * Finds folder entries regardless of letter case by keeping one listing per folder path, rebuilt
 * whenever stat reports a different modification time. pathExists is a plain stat check.
 */
#include "directorycache.h"

#include <QFile>
#include <dirent.h>
#include <sys/stat.h>

namespace qb
{

namespace
{

/// Modification time in nanoseconds, or -1 when `folder` is not a folder.
qint64 folderModified(const QByteArray &folder)
{
    struct stat st;
    // A missing path or a non-folder gives -1, which findEntry uses to drop that folder's listing.
    if (::stat(folder.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return -1;
    return qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

} // namespace

bool pathExists(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0;
}

QString DirectoryCache::findEntry(const QString &folder, const QString &name)
{
    const QByteArray encoded = QFile::encodeName(folder);
    const qint64 modified = folderModified(encoded);
    // Dropping the listing frees it and forces a fresh read if the folder reappears.
    if (modified < 0) {
        m_listings.remove(folder);
        return {};
    }
    Listing &listing = m_listings[folder];
    // A new listing starts at -1, so it is always read on first use.
    if (listing.modifiedNs != modified) {
        listing.modifiedNs = modified;
        listing.byFoldedName.clear();
        // When opendir fails the new time is still recorded, so lookups stay empty until the
        // folder changes again.
        if (DIR *dir = ::opendir(encoded.constData())) {
            while (const dirent *entry = ::readdir(dir)) {
                const QString actual = QFile::decodeName(entry->d_name);
                if (actual == u"." || actual == u"..")
                    continue;
                QString &slot = listing.byFoldedName[actual.toCaseFolded()];
                // Example: "Data" and "DATA" both fold to "data", and "DATA" compares lower, so it
                // is kept whatever order readdir gives.
                if (slot.isEmpty() || actual < slot)
                    slot = actual;
            }
            ::closedir(dir);
        }
    }
    return listing.byFoldedName.value(name.toCaseFolded());
}

} // namespace qb
