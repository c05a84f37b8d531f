#include "fileread.h"

#include <QFile>

namespace qb {

std::optional<QByteArray> readFileCapped(const QString &path, qint64 cap)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Read one byte past the cap rather than trusting size(): a FIFO or a
    // growing file reports no useful size.
    QByteArray bytes = file.read(cap + 1);
    if (bytes.size() > cap || file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

} // namespace qb
