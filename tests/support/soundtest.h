/*
 * Builds the sample data the sound tests play: interleaved 16-bit signals, a WAV writer through
 * libsndfile, in-memory zlib compression and a zero-crossing count for measuring pitch. A failure
 * to write or compress throws std::runtime_error, so a broken fixture stops the test.
 */
#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>
#include <cmath>
#include <sndfile.h>
#include <stdexcept>
#include <zlib.h>

namespace qb::test
{

/// Interleaved 16-bit frames whose every sample tells where it came from:
/// left counts up in a sawtooth, right is its negative.
inline QVector<qint16> markedSignal(int frames, int channels = 2, int offset = 0)
{
    QVector<qint16> s(qsizetype(frames) * channels);
    for (int i = 0; i < frames; ++i) {
        // The left value repeats every 3000 frames, from -15000 up to 14990 in steps of 10, so a
        // sample gives its frame modulo 3000. Frame 44100 gives (44100 % 3000) * 10 - 15000 = 2100
        // * 10 - 15000 = 6000.
        const auto v = qint16(((i + offset) % 3000) * 10 - 15000);
        for (int c = 0; c < channels; ++c)
            s[qsizetype(i) * channels + c] = c == 0 ? v : qint16(-v);
    }
    return s;
}

inline QVector<qint16> sine(int frames, int rate, double hz, int channels = 2, double amplitude = 8000)
{
    QVector<qint16> s(qsizetype(frames) * channels);
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            s[qsizetype(i) * channels + c]
                = qint16(std::lround(amplitude * std::sin(2 * M_PI * hz * i / rate)));
    return s;
}

inline QVector<qint16> constant(int frames, qint16 value, int channels = 2)
{
    return QVector<qint16>(qsizetype(frames) * channels, value);
}

inline void writeWav(const QString &path, int rate, int channels, const QVector<qint16> &samples)
{
    SF_INFO info {};
    info.samplerate = rate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE *f = sf_open(path.toLocal8Bit().constData(), SFM_WRITE, &info);
    if (!f)
        throw std::runtime_error("cannot write " + path.toStdString());
    // sf_write_short counts samples, not frames, so the whole interleaved vector is written.
    sf_write_short(f, samples.constData(), samples.size());
    sf_close(f);
}

inline QByteArray zlibCompress(const QByteArray &data)
{
    // compressBound gives the most compress2 can need, so the buffer is large enough; compress2
    // writes the real length back into size, and the resize below trims to it.
    uLongf size = compressBound(uLong(data.size()));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef *>(out.data()), &size,
            reinterpret_cast<const Bytef *>(data.constData()), uLong(data.size()), 6)
        != Z_OK)
        throw std::runtime_error("compress failed");
    out.resize(qsizetype(size));
    return out;
}

/// Number of sign changes of the left channel: twice the frequency per second.
inline int zeroCrossings(const QVector<qint16> &stereo, qsizetype fromFrame, qsizetype frames)
{
    int n = 0;
    // Only even indices are read, the left channel of stereo data, starting one frame in so each
    // frame is compared with the one before.
    for (qsizetype i = fromFrame + 1; i < fromFrame + frames; ++i)
        if ((stereo[2 * (i - 1)] < 0) != (stereo[2 * i] < 0))
            ++n;
    return n;
}

} // namespace qb::test
