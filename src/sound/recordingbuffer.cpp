/*
 * Builds the 44-byte header of a 44100 Hz 16-bit stereo PCM WAV file and keeps a WAV file in
 * memory behind a mutex. writeHeader() starts the file, append() adds captured samples, and
 * patchHeader() writes the real sizes once capture ends.
 */
#include "recordingbuffer.h"

#include <QtEndian>
#include <cstring>

namespace qb
{

namespace
{

void putLe32(char *at, quint32 value) { qToLittleEndian<quint32>(value, at); }

void putLe16(char *at, quint16 value) { qToLittleEndian<quint16>(value, at); }

} // namespace

QByteArray WaveHeader(quint32 riffSize, quint32 dataSize)
{
    QByteArray h(44, '\0');
    char *p = h.data();
    memcpy(p, "RIFF", 4);
    putLe32(p + 4, riffSize);
    memcpy(p + 8, "WAVEfmt ", 8);
    putLe32(p + 16, 16);
    putLe16(p + 20, 1); // PCM
    putLe16(p + 22, 2); // channels
    putLe32(p + 24, 44100); // samples per second
    // 44100 frames times 4-byte blocks (2 channels of 2 bytes) gives 176400.
    putLe32(p + 28, 176400); // bytes per second
    putLe16(p + 32, 4); // block size
    putLe16(p + 34, 16); // bits per sample
    memcpy(p + 36, "data", 4);
    putLe32(p + 40, dataSize);
    return h;
}

void RecordingBuffer::clear()
{
    QMutexLocker locker(&m_lock);
    m_data.clear();
}

qint64 RecordingBuffer::size() const
{
    QMutexLocker locker(&m_lock);
    return m_data.size();
}

void RecordingBuffer::writeHeader()
{
    QMutexLocker locker(&m_lock);
    m_data = WaveHeader();
}

void RecordingBuffer::append(const char *data, int length)
{
    QMutexLocker locker(&m_lock);
    m_data.append(data, length);
}

void RecordingBuffer::patchHeader()
{
    QMutexLocker locker(&m_lock);
    // A buffer shorter than a header has no size fields to patch.
    if (m_data.size() < 44)
        return;
    // For example, a header plus 1000 sample bytes makes 1044 bytes, which gives a RIFF size of
    // 1036 and a data size of 1000.
    putLe32(m_data.data() + 4, quint32(m_data.size() - 8));
    putLe32(m_data.data() + 40, quint32(m_data.size() - 44));
}

QByteArray RecordingBuffer::bytes() const
{
    QMutexLocker locker(&m_lock);
    // Returns a copy taken while the lock is held, so later appends do not change the result.
    return m_data;
}

} // namespace qb
