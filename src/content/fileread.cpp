#include "fileread.h"

#include "common/regularfile.h"

#include <QFile>

namespace qb
{

std::optional<QByteArray> readFileCapped(const QString &path, qint64 cap)
{
    QFile file;
    if (!openRegularFile(file, path))
        return std::nullopt;
    // Read one byte past the cap rather than trusting size(): a file may
    // grow while it is read.
    QByteArray bytes = file.read(cap + 1);
    if (bytes.size() > cap || file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

} // namespace qb
