#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

typedef struct sf_private_tag SNDFILE;
typedef struct SRC_STATE_tag SRC_STATE;

namespace qb::detail
{

struct MemoryFile;

/// One playable source. libsndfile decodes it piece by piece as the mixer asks,
/// so a stream can start sounding anywhere without decoding the whole file.
/// Not thread-safe: the engine serialises every call.
class DecodedStream
{
public:
    /// nullptr when the file cannot be opened or decoded.
    static std::unique_ptr<DecodedStream> openFile(const QString &path);
    /// Keeps its own reference to `bytes`, so the caller may reuse its buffer.
    static std::unique_ptr<DecodedStream> openMemory(const QByteArray &bytes);
    ~DecodedStream();

    DecodedStream(const DecodedStream &) = delete;
    DecodedStream &operator=(const DecodedStream &) = delete;

    int sampleRate() const { return m_rate; }
    int channels() const { return m_channels; }
    /// Length in frames as the decoder reports it (may be an estimate for MP3).
    qint64 frames() const { return m_frames; }
    /// Frames of the source already heard.
    qint64 position() const;
    bool seek(qint64 frame);
    bool atEnd() const { return m_ended; }

    /// Adds up to `frames` stereo frames at `outputRate` into `mix`, the source
    /// played at `frequency` Hz (its own rate plays at normal speed). Returns
    /// the frames produced; fewer than asked only at the end of the source.
    int mixInto(float *mix, int frames, double frequency, int outputRate);

private:
    DecodedStream() = default;
    bool finishOpen();
    int available() const { return int((m_fifo.size() - m_fifoStart) / 2); }
    void fill(int wanted);
    void consume(int frames);
    void resetResampler();

    SNDFILE *m_file = nullptr;
    int m_fd = -1; ///< the file openFile() opened; libsndfile leaves it open
    std::unique_ptr<MemoryFile> m_memory;
    SRC_STATE *m_resampler = nullptr;
    bool m_resamplerPrimed = false;
    int m_rate = 0;
    int m_channels = 0;
    qint64 m_frames = 0;
    qint64 m_readFrames = 0; ///< source frames handed out by the decoder
    double m_heard = 0; ///< source frames that reached the mix
    bool m_eof = false;
    bool m_ended = false;
    std::vector<float> m_fifo; ///< decoded stereo frames not yet mixed
    size_t m_fifoStart = 0;
    std::vector<float> m_raw; ///< decoder output in the source's channel layout
    std::vector<float> m_out; ///< resampler output
};

} // namespace qb::detail
