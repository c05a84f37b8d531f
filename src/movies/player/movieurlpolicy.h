#pragma once

#include "content/contentpaths.h"

#include <QMutex>
#include <QString>
#include <QUrl>

namespace qb
{

/// Decides what a movie may load. A movie is content, so it may read files
/// inside the content folder and use Qt's own QML modules, nothing else: no
/// other scheme, no file outside the content folder (links are followed
/// before the check), no FIFO or device. Paths are found as ContentRoot finds
/// them, in any letter case, so `../sndsoft/x.mp3` reaches "SndSoft".
///
/// The QML engine asks from its loader thread as well, so every call locks.
class MovieUrlPolicy
{
public:
    /// What the URL is used for.
    enum class Target {
        File, ///< a document, script, qmldir, sound or text: a regular file
        FileOrFolder, ///< a URL an item holds, which may name a folder too
    };

    /// `contentFolder` is the folder "Data" beside the program, spelled in
    /// any letter case; the one on disk is used.
    explicit MovieUrlPolicy(const QString &contentFolder);

    void setContentFolder(const QString &contentFolder);
    /// The content folder as it is spelled on disk, without a trailing "/".
    QString contentFolder() const;

    /// The local path of a content file that `url` names, each component
    /// matched in any letter case; empty when the URL is refused. A file that
    /// does not exist is allowed (reading it fails as any missing file does).
    QString contentPath(const QUrl &url, Target target) const;

    /// What the engine loads instead of `url`: Qt's own modules unchanged, a
    /// content file by its path on disk, anything else an empty URL, which
    /// loads nothing.
    QUrl admit(const QUrl &url, Target target) const;

private:
    bool isQtModule(const QUrl &url) const;
    QString resolve(const QUrl &url, Target target) const;

    mutable QMutex m_mutex; // ContentRoot's folder cache is for one thread
    ContentRoot m_root;
    QString m_qtModules; // Qt's QML import folder, with a trailing "/"
};

} // namespace qb
