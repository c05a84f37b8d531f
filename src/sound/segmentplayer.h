#pragma once

#include "sound/audioengine.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>
#include <functional>

namespace qb
{

/// Plays a time range of a recording and stops it at the range's end: the
/// example sentences of word study (a plain file) and the lesson sentences
/// (a zlib-compressed unit recording inflated into `SharedStream`).
class SegmentPlayer : public QObject
{
    Q_OBJECT
public:
    enum class Source {
        File, ///< a file the engine opens directly
        Compressed, ///< inflated whole into the shared buffer, played from memory
    };

    /// For Source::Compressed, `sharedStream` is the main window's `SharedStream`.
    SegmentPlayer(
        AudioEngine &engine, Source source, QByteArray *sharedStream = nullptr, QObject *parent = nullptr);
    ~SegmentPlayer() override;

    /// Plays `start`..`end` seconds of `path`; `end` 0 plays to the end, `start`
    /// 0 from the beginning, both 0 or end before start nothing. True when the
    /// segment started. Failures are reported only by the result.
    bool PlaySegment(const QString &path, double start, double end);

    /// Each new segment plays at its own frequency times this (point-reading's speed).
    void setSpeedFactor(float factor) { m_speedFactor = factor; }
    float speedFactor() const { return m_speedFactor; }

    /// True when the stream has reached `FEnd` (never for FEnd 0).
    bool reachedEnd() const;

    /// Replaces the stop check run on each `FTimer` tick (point-reading repeats
    /// sentences instead of stopping).
    void setTickHandler(std::function<void()> handler) { m_tickHandler = std::move(handler); }

    AudioEngine &engine() const { return m_engine; }

    AudioHandle FHandle = 0;
    qint64 FStart = 0;
    qint64 FEnd = 0; ///< 0: to the end of the stream
    bool FStopFlag = false;
    QTimer FTimer; ///< 10 ms, runs while a segment plays

public Q_SLOTS:
    /// The segment stop check: stops the stream once it reaches `FEnd`.
    void checkStop();

public:
    /// Compressed recordings: the last one inflated is kept, shared by every
    /// player, so the next sentence of the same unit opens without inflating
    /// again. It is inflated afresh when the file's size or modification time
    /// changed, and replaced (the old one freed) when another file is played.
    static void dropInflatedRecording();
    /// The path of the kept recording; empty when none is kept.
    static QString inflatedRecordingPath();

private:
    void tick();
    AudioHandle openSource(const QString &path);

    AudioEngine &m_engine;
    Source m_source;
    QByteArray *m_sharedStream;
    QByteArray m_ownBuffer;
    float m_speedFactor = 1.0f;
    std::function<void()> m_tickHandler;
};

} // namespace qb
