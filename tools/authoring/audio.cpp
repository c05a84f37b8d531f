/*
 * Provides the audio side of the authoring tool: 22050 Hz mono 16-bit samples (Pcm), WAV reading
 * and writing, a decoded-length count through libsndfile, a two-thread runner for external
 * programs, and a cache of their results. AudioCache names each result by the SHA-1 of the command
 * and its input. A request queues a job only when the file is not already on disk. The produce
 * call then runs every queued job in one batch. Calls must come in order:
 * requestSpeech/requestSynth, then produceSpeech, then pcm(); requestMp3, then produceMp3, then
 * reading mp3Path().
 */
#include "audio.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtEndian>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <sndfile.h>
#include <stdexcept>
#include <thread>
#include <zlib.h>

using namespace Qt::StringLiterals;

namespace qb::authoring
{

// The frame count is seconds × Rate, truncated, at two bytes per frame. For example, 0.4 s gives
// 8820 frames, which is 17640 zero bytes.
void Pcm::appendSilence(double seconds) { samples.append(QByteArray(qsizetype(seconds * Rate) * 2, '\0')); }

Pcm Pcm::silence(double seconds)
{
    Pcm p;
    p.appendSilence(seconds);
    return p;
}

// Finds the largest absolute sample and scales every sample by peak × 32767 / loudest, capped at
// 16. With loudest 1000 and peak 0.7, the raw gain would be 22.9, so 16 is used. Silent input
// comes back unchanged, which avoids a division by zero.
Pcm normalised(const Pcm &pcm, double peak)
{
    const auto *samples = reinterpret_cast<const qint16 *>(pcm.samples.constData());
    const qint64 count = pcm.frames();
    int loudest = 0;
    for (qint64 i = 0; i < count; ++i)
        loudest = std::max(loudest, std::abs(int(qFromLittleEndian(samples[i]))));
    if (loudest == 0)
        return pcm;
    const double gain = std::min(peak * 32767.0 / loudest, 16.0);
    Pcm out;
    out.samples.resize(pcm.samples.size());
    auto *scaled = reinterpret_cast<qint16 *>(out.samples.data());
    for (qint64 i = 0; i < count; ++i) {
        const double v = qFromLittleEndian(samples[i]) * gain;
        // The clamp keeps a product beyond the 16-bit range, possible when peak is above 1, from
        // wrapping around in qint16.
        scaled[i] = qToLittleEndian(qint16(std::clamp(std::lround(v), -32768L, 32767L)));
    }
    return out;
}

// Walks the chunks that follow the 12-byte RIFF/WAVE header. It accepts only a fmt chunk giving
// PCM format 1, mono, Pcm::Rate and 16 bits. A data chunk seen before an acceptable fmt chunk, or
// no data chunk at all, yields nullopt.
std::optional<Pcm> parseWav(const QByteArray &bytes)
{
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return std::nullopt;
    qsizetype pos = 12;
    bool formatOk = false;
    while (pos + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(pos, 4);
        quint32 size = qFromLittleEndian<quint32>(bytes.constData() + pos + 4);
        const qsizetype body = pos + 8;
        if (id == "fmt " && body + 16 <= bytes.size()) {
            const auto *p = bytes.constData() + body;
            const quint16 format = qFromLittleEndian<quint16>(p);
            const quint16 channels = qFromLittleEndian<quint16>(p + 2);
            const quint32 rate = qFromLittleEndian<quint32>(p + 4);
            const quint16 bits = qFromLittleEndian<quint16>(p + 14);
            formatOk = format == 1 && channels == 1 && rate == Pcm::Rate && bits == 16;
        } else if (id == "data") {
            if (!formatOk)
                return std::nullopt;
            // espeak-ng streams its WAV and leaves the data size at a
            // placeholder; the data then runs to the end of the file.
            if (size == 0 || size == 0x7ffff000 || body + qsizetype(size) > bytes.size())
                size = quint32(bytes.size() - body);
            Pcm pcm;
            // Masking off the low bit drops an odd trailing byte, so that the samples are whole
            // 16-bit values.
            pcm.samples = bytes.mid(body, size & ~1u);
            return pcm;
        }
        // RIFF chunks are padded to an even length: a 5-byte chunk advances the position by 8 + 5
        // + 1.
        pos = body + size + (size & 1);
    }
    return std::nullopt;
}

// Writes the canonical 44-byte header, so the RIFF size is 36 + data: "WAVE", the 24-byte fmt
// chunk and the 8-byte data header. The byte rate is 44100 and the block align is 2, which
// parseWav reads back.
QByteArray makeWav(const Pcm &pcm)
{
    QByteArray out;
    auto u32 = [&out](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        out.append(b, 4);
    };
    auto u16 = [&out](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        out.append(b, 2);
    };
    out.append("RIFF");
    u32(quint32(36 + pcm.samples.size()));
    out.append("WAVEfmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(Pcm::Rate);
    u32(Pcm::Rate * 2);
    u16(2);
    u16(16);
    out.append("data");
    u32(quint32(pcm.samples.size()));
    out.append(pcm.samples);
    return out;
}

// Returns -1 when libsndfile cannot open the file. The buffer holds 4096 frames of interleaved
// channels, so multi-channel files also fit.
qint64 decodedFrames(const QString &path)
{
    SF_INFO info {};
    SNDFILE *f = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (!f)
        return -1;
    // The header's frame count can be an estimate for MP3: count what decodes.
    qint64 frames = 0;
    std::vector<short> buffer(4096 * size_t(std::max(1, info.channels)));
    for (;;) {
        const sf_count_t n = sf_readf_short(f, buffer.data(), 4096);
        if (n <= 0)
            break;
        frames += n;
    }
    sf_close(f);
    return frames;
}

// Two threads take indices from an atomic counter, so each job runs exactly once. A job writes to
// output.part, which replaces "{out}", and the file is renamed to output only after a clean exit
// with code 0 within 120 s. Because of that, a failed job never leaves a file that the cache would
// take as done. Failures are collected under the mutex, and the first one is thrown after both
// threads have joined.
void runJobs(const QList<Job> &jobs)
{
    std::atomic<qsizetype> next { 0 };
    std::mutex mutex;
    QStringList failures;
    auto worker = [&] {
        for (;;) {
            const qsizetype i = next++;
            if (i >= jobs.size())
                return;
            const Job &job = jobs[i];
            const QString part = job.output + u".part"_s;
            QStringList args = job.args;
            args.replaceInStrings(u"{out}"_s, part);
            QProcess p;
            p.setProcessChannelMode(QProcess::MergedChannels);
            p.start(job.program, args);
            const bool ok = p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit
                && p.exitCode() == 0 && QFile::exists(part);
            if (!ok || !QFile::rename(part, job.output)) {
                QFile::remove(part);
                const std::lock_guard lock(mutex);
                failures.append(job.program + u' ' + job.args.join(u' ') + u": "_s
                    + QString::fromLocal8Bit(p.readAll()).trimmed() + p.errorString());
            }
        }
    };
    std::thread a(worker), b(worker);
    a.join();
    b.join();
    if (!failures.isEmpty())
        throw std::runtime_error(failures.first().toStdString());
}

namespace
{

QString hashOf(const QByteArray &bytes)
{
    // The 40-character hex digest serves as both the cache key and the file name.
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
}

} // namespace

AudioCache::AudioCache(const QString &dir)
    : m_dir(dir)
{
    QDir().mkpath(m_dir + u"/speech"_s);
    QDir().mkpath(m_dir + u"/mp3"_s);
}

QString AudioCache::wavPath(const QString &key) const { return m_dir + u"/speech/"_s + key + u".wav"_s; }

QString AudioCache::mp3Path(const QString &key) const { return m_dir + u"/mp3/"_s + key + u".mp3"_s; }

// The key covers the program, the full voice arguments and the text, so the same text in another
// voice, or at another speed, gets its own file. An empty Pcm in m_pcm marks the key as
// registered. A job is queued only when no WAV from an earlier build exists.
QString AudioCache::requestSpeech(Voice voice, const QString &text)
{
    // A child-friendly pace; the Chinese voice reads characters, not pinyin digits.
    QStringList args;
    switch (voice) {
    case Voice::English:
        args = { u"-v"_s, u"en-us"_s, u"-s"_s, u"135"_s, u"-g"_s, u"4"_s };
        break;
    case Voice::British:
        // A little slower: single sounds and letter names for beginners.
        args = { u"-v"_s, u"en-gb"_s, u"-s"_s, u"125"_s, u"-g"_s, u"4"_s };
        break;
    case Voice::Chinese:
        args = { u"-v"_s, u"cmn-latn-pinyin"_s, u"-s"_s, u"145"_s };
        break;
    }
    const QString key = hashOf((u"espeak-ng|"_s + args.join(u' ') + u'|' + text).toUtf8());
    if (m_pcm.contains(key))
        return key;
    m_pcm.insert(key, Pcm {});
    if (!QFile::exists(wavPath(key)))
        m_speechJobs.append(
            { u"espeak-ng"_s, args + QStringList { u"-w"_s, u"{out}"_s, u"--"_s, text }, wavPath(key) });
    return key;
}

// The fixed output format goes before "{out}" and the synth arguments after it. Only the synth
// arguments enter the key.
QString AudioCache::requestSynth(const QStringList &soxArgs)
{
    const QString key = hashOf((u"sox|"_s + soxArgs.join(u' ')).toUtf8());
    if (m_pcm.contains(key))
        return key;
    m_pcm.insert(key, Pcm {});
    if (!QFile::exists(wavPath(key)))
        m_speechJobs.append({ u"sox"_s,
            QStringList { u"-n"_s, u"-r"_s, QString::number(Pcm::Rate), u"-c"_s, u"1"_s, u"-b"_s, u"16"_s,
                u"-t"_s, u"wav"_s, u"{out}"_s }
                + soxArgs,
            wavPath(key) });
    return key;
}

// Runs all queued jobs, then loads every registered entry that is still empty from its WAV, so
// entries filled by an earlier call are skipped. It throws when a file cannot be read or is not in
// the expected format.
void AudioCache::produceSpeech()
{
    m_runs += int(m_speechJobs.size());
    runJobs(m_speechJobs);
    m_speechJobs.clear();
    for (auto it = m_pcm.begin(); it != m_pcm.end(); ++it) {
        if (!it->samples.isEmpty())
            continue;
        QFile f(wavPath(it.key()));
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read " + wavPath(it.key()).toStdString());
        auto pcm = parseWav(f.readAll());
        if (!pcm)
            throw std::runtime_error("not a 22050 Hz mono 16-bit WAV: " + wavPath(it.key()).toStdString());
        *it = *pcm;
    }
}

Pcm AudioCache::pcm(const QString &key) const { return m_pcm.value(key); }

// The key hashes the samples themselves, so identical recordings share one MP3. A key whose MP3
// already exists on disk, or is already queued, needs no new work. Otherwise the samples are
// written as a temporary WAV for lame to read.
QString AudioCache::requestMp3(const Pcm &pcm)
{
    const QString key = hashOf(QByteArray("lame -b 64|") + pcm.samples);
    if (QFile::exists(mp3Path(key)))
        return key;
    for (const auto &job : std::as_const(m_mp3Jobs))
        if (job.output == mp3Path(key))
            return key;
    const QString wav = m_dir + u"/mp3/"_s + key + u".wav"_s;
    QFile f(wav);
    if (!f.open(QIODevice::WriteOnly) || f.write(makeWav(pcm)) < 0)
        throw std::runtime_error("cannot write " + wav.toStdString());
    // Constant 64 kbit/s: decoders then agree on the length with the header.
    m_mp3Jobs.append(
        { u"lame"_s, { u"--silent"_s, u"-b"_s, u"64"_s, u"-m"_s, u"m"_s, wav, u"{out}"_s }, mp3Path(key) });
    return key;
}

void AudioCache::produceMp3()
{
    m_runs += int(m_mp3Jobs.size());
    runJobs(m_mp3Jobs);
    // Index 5 of the lame arguments is the temporary WAV. This point is reached only when runJobs
    // did not throw.
    for (const auto &job : std::as_const(m_mp3Jobs))
        QFile::remove(job.args.at(5));
    m_mp3Jobs.clear();
}

// Rounds to hundredths, with negative input clamped to 0. For example, 75.456 s gives 7546
// hundredths, which is 1 minute and 1546, so the result is "1:15.46". Minutes are not padded.
QString formatTime(double seconds)
{
    const qint64 hundredths = qRound64(std::max(0.0, seconds) * 100);
    const qint64 minutes = hundredths / 6000;
    const qint64 rest = hundredths % 6000;
    return u"%1:%2.%3"_s.arg(minutes).arg(rest / 100, 2, 10, QChar(u'0')).arg(rest % 100, 2, 10, QChar(u'0'));
}

// The buffer is sized by compressBound, compressed at level 9, and then shrunk to the size zlib
// reports.
QByteArray zlibCompress(const QByteArray &bytes)
{
    uLongf size = compressBound(uLong(bytes.size()));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef *>(out.data()), &size,
            reinterpret_cast<const Bytef *>(bytes.constData()), uLong(bytes.size()), 9)
        != Z_OK)
        throw std::runtime_error("zlib compression failed");
    out.resize(qsizetype(size));
    return out;
}

} // namespace qb::authoring
