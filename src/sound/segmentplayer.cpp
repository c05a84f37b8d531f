#include "segmentplayer.h"
#include "inflate.h"

#include <QDateTime>
#include <QFileInfo>

namespace qb
{

namespace
{

/// One inflated unit recording. Sentence clicks run on the GUI thread only.
struct InflatedRecording {
    QString path;
    qint64 size = -1;
    QDateTime modified;
    QByteArray bytes;

    bool matches(const QFileInfo &file) const
    {
        return !bytes.isEmpty() && path == file.absoluteFilePath() && size == file.size()
            && modified == file.lastModified();
    }
};

InflatedRecording &inflatedRecording()
{
    static InflatedRecording recording;
    return recording;
}

} // namespace

void SegmentPlayer::dropInflatedRecording() { inflatedRecording() = {}; }

QString SegmentPlayer::inflatedRecordingPath() { return inflatedRecording().path; }

SegmentPlayer::SegmentPlayer(AudioEngine &engine, Source source, QByteArray *sharedStream, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
    , m_source(source)
    , m_sharedStream(sharedStream ? sharedStream : &m_ownBuffer)
{
    FTimer.setInterval(10);
    connect(&FTimer, &QTimer::timeout, this, &SegmentPlayer::tick);
}

SegmentPlayer::~SegmentPlayer()
{
    FTimer.stop();
    m_engine.streamFree(FHandle);
}

AudioHandle SegmentPlayer::openSource(const QString &path)
{
    if (m_source == Source::File)
        return m_engine.streamCreateFile(path);
    InflatedRecording &kept = inflatedRecording();
    const QFileInfo file(path);
    if (!kept.matches(file)) {
        // Dropped first so that two whole recordings are never held at once.
        kept = {};
        m_sharedStream->clear();
        if (!InflateFile(path, kept.bytes)) {
            kept = {};
            return 0;
        }
        kept.path = file.absoluteFilePath();
        kept.size = file.size();
        kept.modified = file.lastModified();
    }
    // Shared, not copied: the buffer, the kept recording and the stream hold one copy.
    *m_sharedStream = kept.bytes;
    return m_engine.streamCreateMemory(*m_sharedStream);
}

bool SegmentPlayer::PlaySegment(const QString &path, double start, double end)
{
    if (!QFileInfo(path).isFile())
        return false;
    // Only one segment is ever heard; the one it replaces is released at once
    // rather than keeping its copy of the recording alive.
    m_engine.stop(FHandle);
    m_engine.streamFree(FHandle);
    // The watch belonged to the freed segment; only a started one restarts it.
    FTimer.stop();
    FHandle = openSource(path);
    if (FHandle != 0 && m_speedFactor != 1.0f) {
        float frequency = 0;
        if (m_engine.getAttribute(FHandle, AudioAttribute::Frequency, frequency))
            m_engine.setAttribute(FHandle, AudioAttribute::Frequency, frequency * m_speedFactor);
    }
    if (FHandle < 45 || m_engine.lastError() != AudioError::Ok)
        return false;

    const bool accepted = (start > 0 && start < end) || (start > 0 && end == 0) || (start == 0 && end > 0);
    if (!accepted)
        return false;

    FStart = m_engine.seconds2Bytes(FHandle, start);
    FEnd = end == 0 ? 0 : m_engine.seconds2Bytes(FHandle, end);
    // A start past the end of the recording plays nothing.
    if (FStart < 0 || !m_engine.setPosition(FHandle, FStart))
        return false;

    FStopFlag = true;
    if (m_engine.play(FHandle, false) && FStopFlag) {
        FTimer.start();
        return true;
    }
    return false;
}

bool SegmentPlayer::reachedEnd() const { return FEnd != 0 && m_engine.getPosition(FHandle) >= FEnd; }

void SegmentPlayer::checkStop()
{
    if (reachedEnd()) {
        m_engine.stop(FHandle);
        FTimer.stop();
    }
}

void SegmentPlayer::tick()
{
    if (m_tickHandler)
        m_tickHandler();
    else
        checkStop();
}

} // namespace qb
