/*
 * Inflates a zlib file that is read in InflateChunkBytes pieces. The output buffer is grown before
 * each inflate call, and the inflate is refused once more than `cap` bytes have come out. A stream
 * that is cut short keeps whatever it inflated, but empty output counts as failure.
 */
#include "inflate.h"

#include "common/regularfile.h"

#include <QFile>
#include <algorithm>
#include <zlib.h>

namespace qb
{

bool InflateFile(const QString &path, QByteArray &out, qint64 cap)
{
    out.clear();
    QFile file;
    if (!openRegularFile(file, path))
        return false;

    z_stream z {};
    if (inflateInit(&z) != Z_OK)
        return false;
    QByteArray in(InflateChunkBytes, Qt::Uninitialized);
    qint64 size = 0;
    int status = Z_OK;
    bool ok = true;
    while (ok && status != Z_STREAM_END) {
        const qint64 got = file.read(in.data(), InflateChunkBytes);
        // End of file or a read error before Z_STREAM_END ends the loop, and whatever was inflated
        // so far is kept.
        if (got <= 0)
            break; // cut short: keep what came out
        z.next_in = reinterpret_cast<Bytef *>(in.data());
        z.avail_in = uInt(got);
        while (z.avail_in > 0 && status != Z_STREAM_END) {
            // Recordings barely compress: first guess a little above the file's
            // size, then double, never past the cap.
            const qint64 room = size == 0 ? file.size() + file.size() / 4 + InflateChunkBytes
                                          : std::max<qint64>(InflateChunkBytes, size);
            // The buffer never grows past cap + 1 bytes, so a stream that is one byte too long
            // still shows up as size > cap below.
            const qint64 want = std::min<qint64>(size + room, cap + 1);
            if (want <= size) {
                ok = false;
                break;
            }
            out.resize(want);
            z.next_out = reinterpret_cast<Bytef *>(out.data() + size);
            z.avail_out = uInt(want - size);
            status = inflate(&z, Z_NO_FLUSH);
            size = want - z.avail_out;
            // Z_BUF_ERROR only means inflate could make no progress with this much room, so the
            // loop goes on and grows the buffer.
            if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) {
                ok = false;
                break;
            }
            if (size > cap) {
                ok = false;
                break;
            }
        }
    }
    inflateEnd(&z);
    // An unreadable or empty stream also lands here, because size stays 0.
    if (!ok || size == 0) {
        out.clear();
        out.squeeze();
        return false;
    }
    // Trims the spare room left after the last inflate call.
    out.resize(size);
    return true;
}

} // namespace qb
