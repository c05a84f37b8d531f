/*
 * Decodes a file, or an in-memory copy read through libsndfile's virtual I/O, into a FIFO of
 * stereo floats, then adds it into a caller's mix buffer either directly at the output rate or
 * through a libsamplerate converter. fill reads chunks and folds them to stereo, mixInto takes
 * frames from the front of the FIFO, and consume drops them. m_heard counts the source frames
 * actually played. seek resets the FIFO, the end flags and the resampler together.
 */
#include "decodedstream.h"

#include "common/regularfile.h"

#include <algorithm>
#include <cstring>
#include <samplerate.h>
#include <sndfile.h>
#include <unistd.h>

namespace qb::detail
{

namespace
{

constexpr int ReadChunkFrames = 1024;

} // namespace

// libsndfile reads memory streams through these callbacks.
struct MemoryFile {
    // Each stream keeps its own reference to the bytes. pos may pass the end; reads there return
    // nothing.
    QByteArray bytes;
    qint64 pos = 0;
};

static sf_count_t memLength(void *user) { return static_cast<MemoryFile *>(user)->bytes.size(); }

static sf_count_t memSeek(sf_count_t offset, int whence, void *user)
{
    auto *m = static_cast<MemoryFile *>(user);
    // SEEK_SET counts from 0, SEEK_CUR from pos and SEEK_END from the size. A result below 0 is
    // refused with -1, while a result past the end is kept.
    const qint64 base = whence == SEEK_CUR ? m->pos : whence == SEEK_END ? m->bytes.size() : 0;
    if (base + offset < 0)
        return -1;
    m->pos = base + offset;
    return m->pos;
}

static sf_count_t memRead(void *ptr, sf_count_t count, void *user)
{
    auto *m = static_cast<MemoryFile *>(user);
    // Reads at most what lies between pos and the end: with 100 bytes and pos at 120, the count is
    // 0.
    const qint64 n = std::min<qint64>(std::max<qint64>(0, m->bytes.size() - m->pos), count);
    if (n > 0)
        std::memcpy(ptr, m->bytes.constData() + m->pos, size_t(n));
    m->pos += std::max<qint64>(n, 0);
    return n;
}

static sf_count_t memWrite(const void *, sf_count_t, void *) { return 0; }

static sf_count_t memTell(void *user) { return static_cast<MemoryFile *>(user)->pos; }

std::unique_ptr<DecodedStream> DecodedStream::openFile(const QString &path)
{
    std::unique_ptr<DecodedStream> s(new DecodedStream);
    // Opened here rather than by name in libsndfile, so that a FIFO or a
    // device in place of a recording is refused instead of blocking.
    s->m_fd = openRegularFile(path);
    if (s->m_fd < 0)
        return nullptr;
    SF_INFO info {};
    // SF_FALSE leaves the descriptor open. The destructor closes m_fd itself, also when this open
    // or finishOpen fails.
    s->m_file = sf_open_fd(s->m_fd, SFM_READ, &info, SF_FALSE);
    if (!s->m_file)
        return nullptr;
    s->m_rate = info.samplerate;
    s->m_channels = info.channels;
    s->m_frames = info.frames;
    return s->finishOpen() ? std::move(s) : nullptr;
}

std::unique_ptr<DecodedStream> DecodedStream::openMemory(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return nullptr;
    std::unique_ptr<DecodedStream> s(new DecodedStream);
    s->m_memory = std::make_unique<MemoryFile>();
    s->m_memory->bytes = bytes;
    // One callback table serves every stream; each stream's own state arrives through the
    // MemoryFile pointer.
    static SF_VIRTUAL_IO io { memLength, memSeek, memRead, memWrite, memTell };
    SF_INFO info {};
    s->m_file = sf_open_virtual(&io, SFM_READ, &info, s->m_memory.get());
    if (!s->m_file)
        return nullptr;
    s->m_rate = info.samplerate;
    s->m_channels = info.channels;
    s->m_frames = info.frames;
    return s->finishOpen() ? std::move(s) : nullptr;
}

bool DecodedStream::finishOpen()
{
    if (m_rate <= 0 || m_channels <= 0 || m_channels > 64)
        return false;
    // An unknown length becomes -1, which seek treats as having no upper bound.
    if (m_frames < 0 || m_frames == SF_COUNT_MAX)
        m_frames = -1;
    // Decode to floats scaled to -1..1 whatever the source's sample format.
    sf_command(m_file, SFC_SET_NORM_FLOAT, nullptr, SF_TRUE);
    // m_raw holds one chunk of interleaved source frames, and the FIFO holds stereo float pairs.
    m_raw.resize(size_t(ReadChunkFrames) * size_t(m_channels));
    m_fifo.reserve(ReadChunkFrames * 4);
    return true;
}

DecodedStream::~DecodedStream()
{
    if (m_resampler)
        src_delete(m_resampler);
    if (m_file)
        sf_close(m_file);
    if (m_fd >= 0)
        ::close(m_fd);
}

qint64 DecodedStream::position() const
{
    if (m_ended)
        return m_readFrames;
    // m_heard is fractional while resampling, and the tiny bias lets 99.9999999 count as 100. The
    // result never exceeds the frames decoded so far, and after the end it is every frame read.
    return std::min<qint64>(qint64(m_heard + 1e-6), m_readFrames);
}

bool DecodedStream::seek(qint64 frame)
{
    // Seeking exactly to a known end is allowed.
    if (frame < 0 || (m_frames >= 0 && frame > m_frames))
        return false;
    if (sf_seek(m_file, frame, SEEK_SET) < 0)
        return false;
    m_fifo.clear();
    m_fifoStart = 0;
    m_readFrames = frame;
    m_heard = double(frame);
    m_eof = false;
    m_ended = false;
    resetResampler();
    return true;
}

void DecodedStream::resetResampler()
{
    if (m_resampler)
        src_reset(m_resampler);
    m_resamplerPrimed = false;
}

void DecodedStream::fill(int wanted)
{
    // The consumed front is erased only once it makes up at least half the FIFO, which keeps
    // erasing rare.
    if (m_fifoStart > 0 && m_fifoStart * 2 >= m_fifo.size()) {
        m_fifo.erase(m_fifo.begin(), m_fifo.begin() + std::ptrdiff_t(m_fifoStart));
        m_fifoStart = 0;
    }
    while (!m_eof && available() < wanted) {
        const sf_count_t got = sf_readf_float(m_file, m_raw.data(), ReadChunkFrames);
        if (got <= 0) {
            m_eof = true;
            break;
        }
        m_readFrames += got;
        const size_t old = m_fifo.size();
        m_fifo.resize(old + size_t(got) * 2);
        float *dst = m_fifo.data() + old;
        const float *src = m_raw.data();
        if (m_channels == 1) {
            for (sf_count_t i = 0; i < got; ++i) {
                dst[2 * i] = dst[2 * i + 1] = src[i];
            }
        } else {
            // Beyond stereo only the front pair is heard.
            for (sf_count_t i = 0; i < got; ++i) {
                dst[2 * i] = src[i * m_channels];
                dst[2 * i + 1] = src[i * m_channels + 1];
            }
        }
    }
}

void DecodedStream::consume(int frames)
{
    m_fifoStart += size_t(frames) * 2;
    if (m_fifoStart >= m_fifo.size()) {
        m_fifo.clear();
        m_fifoStart = 0;
    }
}

int DecodedStream::mixInto(float *mix, int frames, double frequency, int outputRate)
{
    if (m_ended || frames <= 0)
        return 0;
    int produced = 0;
    // A frequency of 0 or below, like the output rate itself, plays without resampling; leaving
    // resampled mode discards the converter's buffered state.
    const bool direct = frequency == double(outputRate) || frequency <= 0;
    if (direct) {
        // The source at the output rate: its samples pass unchanged.
        if (m_resamplerPrimed)
            resetResampler();
        while (produced < frames) {
            if (available() == 0)
                fill(frames - produced);
            const int n = std::min(available(), frames - produced);
            if (n == 0)
                break;
            const float *src = m_fifo.data() + m_fifoStart;
            float *dst = mix + size_t(produced) * 2;
            for (int i = 0; i < n * 2; ++i)
                dst[i] += src[i];
            consume(n);
            produced += n;
            m_heard += n;
        }
    } else {
        if (!m_resampler) {
            int error = 0;
            m_resampler = src_new(SRC_SINC_FASTEST, 2, &error);
            if (!m_resampler) {
                m_ended = true;
                return 0;
            }
        }
        // The ratio is output rate over source rate: a frequency of 22050 gives ratio 2. It is
        // clamped to the 1/256..256 range that libsamplerate accepts.
        const double ratio = std::clamp(double(outputRate) / frequency, 1.0 / 256, 256.0);
        if (m_out.size() < size_t(frames) * 2)
            m_out.resize(size_t(frames) * 2);
        int idle = 0;
        while (produced < frames) {
            if (available() < 256)
                fill(std::max(256, int((frames - produced) / ratio) + 64));
            SRC_DATA data {};
            data.data_in = m_fifo.data() + m_fifoStart;
            data.input_frames = available();
            data.data_out = m_out.data();
            data.output_frames = frames - produced;
            data.src_ratio = ratio;
            // At end of file the converter is told so, so that it flushes its buffered tail.
            data.end_of_input = m_eof ? 1 : 0;
            if (src_process(m_resampler, &data) != 0) {
                m_ended = true;
                break;
            }
            m_resamplerPrimed = true;
            consume(int(data.input_frames_used));
            float *dst = mix + size_t(produced) * 2;
            for (long i = 0; i < data.output_frames_gen * 2; ++i)
                dst[i] += m_out[size_t(i)];
            produced += int(data.output_frames_gen);
            // Source frames heard advance by output frames divided by the ratio, so 1024 output
            // frames at ratio 2 count as 512.
            m_heard += double(data.output_frames_gen) / ratio;
            // A round that uses no input and makes no output is retried up to four times, and the
            // fifth such round in a row breaks. At end of file it breaks at once.
            if (data.output_frames_gen == 0 && data.input_frames_used == 0) {
                if (m_eof || ++idle > 4)
                    break;
            } else {
                idle = 0;
            }
        }
    }
    // A short result at end of file marks the stream ended, and later calls return 0.
    if (produced < frames && m_eof)
        m_ended = true;
    return produced;
}

} // namespace qb::detail
