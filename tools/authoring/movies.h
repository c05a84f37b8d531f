#pragma once

#include <QString>
#include <QStringList>

namespace qb::authoring
{

class OutputTree;

/// The movies of the program: source file base name and the name the
/// program loads from Data/systxt.
struct MovieName {
    QString source;
    QString target;
};
const QList<MovieName> &movieNames();

/// Copies the movies of `sourceDir`/movies into systxt/ under the names the
/// program loads; every other file there (shared QML parts and what they use)
/// keeps its name, since a movie finds its parts in its own folder. Notes
/// (*.md) stay behind. A source tree without that folder ships no movies.
/// Returns the number of files written to `out`.
int writeMovies(const QString &sourceDir, OutputTree &out);

} // namespace qb::authoring
