#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace qb::authoring
{

/// A recording a movie plays that the build speaks. A movie lists them in
/// its root property `recordings`: [{ file: "letters/a.mp3", say: ["A"] }],
/// each file relative to the movie, each text of `say` spoken in turn with a
/// short pause between (espeak-ng phonemes may be written between [[ ]]).
/// The root property `speechVoice` ("en-us" or "en-gb") chooses the voice.
struct MovieRecording {
    QString movie; ///< the movie's source file, for messages
    QString file; ///< below Data/systxt
    QStringList say;
    QString voice; ///< "en-us" or "en-gb"
};

/// The recordings of the movies in `sourceDir`/movies, movie by movie in
/// file-name order. A movie that does not load, or a recording that is
/// malformed or declared twice with different speech, is a SourceError.
/// Needs a QGuiApplication.
QList<MovieRecording> movieRecordings(const QString &sourceDir);

} // namespace qb::authoring
