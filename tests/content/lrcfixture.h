#pragma once

#include "content/storedtext.h"

#include <QByteArray>
#include <QStringList>

namespace qb::test
{

/// A timing file as stored: each readable line Base64-encoded, CR LF between.
inline QByteArray encodeLrc(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        if (!bytes.isEmpty())
            bytes += "\r\n";
        bytes += EncodeStoredText(line).toLatin1();
    }
    return bytes;
}

} // namespace qb::test
