#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace qb::authoring
{

struct BuildOptions {
    QString cacheDir; // empty: DATA_DIR/../.qb-build-cache
    /// Called with one line per unit as it is written; unset: silent.
    std::function<void(const QString &line)> progress;
};

struct BuildReport {
    int filesWritten = 0;
    int filesUnchanged = 0;
    int programRuns = 0; // espeak-ng, sox and lame runs (0 when all was cached)
    QStringList warnings;
};

/// Builds the content folder `dataDir` from the authored sources in
/// `sourceDir`. Needs a QGuiApplication (pictures are drawn with Qt).
/// Throws SourceError for faults in the sources, std::runtime_error otherwise.
BuildReport buildTextbook(const QString &sourceDir, const QString &dataDir, const BuildOptions &options = {});

} // namespace qb::authoring
