#include "fileread.h"

#include "common/regularfile.h"

#include <QFile>
#include <algorithm>

namespace qb
{

std::optional<QByteArray> readFileCapped(const QString &path, qint64 cap)
{
    QFile file;
    if (!openRegularFile(file, path))
        return std::nullopt;
    // Sized from the file rather than the cap (a read of `cap` bytes would
    // reserve all of them), yet read to the end and one byte past the cap
    // rather than trusting size(): a file may grow while it is read.
    QByteArray bytes;
    bytes.reserve(qsizetype(std::min(file.size(), cap) + 1));
    char chunk[64 * 1024];
    qint64 got = 0;
    while (bytes.size() <= cap && (got = file.read(chunk, qint64(sizeof chunk))) > 0)
        bytes.append(chunk, qsizetype(got));
    if (got < 0 || bytes.size() > cap || file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

} // namespace qb
