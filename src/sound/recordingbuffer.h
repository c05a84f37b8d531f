#pragma once

#include <QByteArray>
#include <QMutex>

namespace qb
{

/// The 44-byte header of a 44100 Hz 16-bit stereo PCM WAV file.
QByteArray WaveHeader(quint32 riffSize = 36, quint32 dataSize = 0);

/// The recorder's in-memory WAV file. The capture thread appends to it while
/// the window thread reads its size, so every access takes the lock.
class RecordingBuffer
{
public:
    void clear();
    bool isEmpty() const { return size() == 0; }
    qint64 size() const;
    /// Starts a new recording: the header with sizes 36 and 0, nothing else.
    void writeHeader();
    void append(const char *data, int length);
    /// Writes the final RIFF size (size − 8) and data size (size − 44).
    void patchHeader();
    QByteArray bytes() const;

private:
    mutable QMutex m_lock;
    QByteArray m_data;
};

} // namespace qb
