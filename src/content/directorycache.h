#pragma once

#include <QHash>
#include <QString>

namespace qb
{

/// Finds folder entries without regard to letter case. Each folder's listing
/// is read once and read again only when the folder's modification time
/// changes, so repeated lookups cost one stat() each.
class DirectoryCache
{
public:
    /// The actual name of the entry of `folder` (ending in "/") that matches
    /// `name` ignoring case, or an empty text. With several such entries the
    /// one first in sort order wins, so the choice is stable.
    QString findEntry(const QString &folder, const QString &name);

private:
    struct Listing {
        qint64 modifiedNs = -1;
        QHash<QString, QString> byFoldedName;
    };
    QHash<QString, Listing> m_listings;
};

/// True when the path names an existing file or folder (following links).
bool pathExists(const QString &path);

} // namespace qb
