#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

namespace qb::authoring
{

/// Mono 16-bit samples at the speech rate.
struct Pcm {
    static constexpr int Rate = 22050;
    QByteArray samples;
    qint64 frames() const { return samples.size() / 2; }
    double seconds() const { return double(frames()) / Rate; }
    void append(const Pcm &other) { samples.append(other.samples); }
    void appendSilence(double seconds);
    static Pcm silence(double seconds);
};

/// The samples scaled so that the loudest reaches `peak` of full scale (at
/// most 16 times louder): speech of single sounds comes out very quiet.
Pcm normalised(const Pcm &pcm, double peak = 0.7);

/// Reads 16-bit mono PCM from a WAV file's bytes (the form espeak-ng and sox write).
std::optional<Pcm> parseWav(const QByteArray &bytes);
QByteArray makeWav(const Pcm &pcm);

/// Decoded length in frames of an audio file (any format libsndfile reads), or -1.
qint64 decodedFrames(const QString &path);

/// Runs external programs two at a time.
struct Job {
    QString program;
    QStringList args;
    QString output; // renamed from output + ".part" when the job succeeds
};
void runJobs(const QList<Job> &jobs);

/// Speech and encoding with a content-addressed cache: requests are
/// collected first, then produced in parallel, so a rebuild with nothing
/// changed runs no external program.
class AudioCache
{
public:
    explicit AudioCache(const QString &dir);

    /// English is the textbook's voice; British speaks the movies that
    /// teach letters and sounds as the phonetic symbols write them.
    enum class Voice { English, Chinese, British };
    /// Registers a text to be spoken; returns its key.
    QString requestSpeech(Voice voice, const QString &text);
    /// Registers a synthesised sound (sox "synth" arguments); returns its key.
    QString requestSynth(const QStringList &soxArgs);
    /// Produces every registered sound that is not cached yet.
    void produceSpeech();
    Pcm pcm(const QString &key) const;

    /// Registers an MP3 encoding of `pcm`; returns its key.
    QString requestMp3(const Pcm &pcm);
    void produceMp3();
    QString mp3Path(const QString &key) const;
    QString wavPath(const QString &key) const;

    int programRuns() const { return m_runs; }

private:
    QString m_dir;
    QList<Job> m_speechJobs;
    QList<Job> m_mp3Jobs;
    QHash<QString, Pcm> m_pcm;
    int m_runs = 0;
};

/// "m:ss.ff", the time form of the timing files and word books.
QString formatTime(double seconds);

/// zlib stream (RFC 1950) of the bytes, as unit recordings are stored.
QByteArray zlibCompress(const QByteArray &bytes);

} // namespace qb::authoring
