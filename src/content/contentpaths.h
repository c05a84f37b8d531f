#pragma once

#include <QString>
#include <initializer_list>
#include <memory>
#include <span>

namespace qb
{

class DirectoryCache;

/// The program folder and every content path below it. A path is the
/// program folder followed by components that begin with "Data"; each
/// component is matched without regard to letter case when the exact name is
/// missing, since the content spells "Data"/"DATA", "sound"/"Sound" and
/// "xml"/"XML" at random.
///
/// Names taken from content or settings (edition folder, volume and unit
/// texts, page labels, words) must each be one plain component: a name that
/// is empty, ".", "..", or holds "/", "\" or NUL makes the whole path empty,
/// which every reader treats as a missing file. So no content can address a
/// file outside the content folder.
///
/// Copies share one cache of folder listings; use them from one thread.
class ContentRoot
{
public:
    /// The running program's: contentParentOf(its folder).
    ContentRoot();
    explicit ContentRoot(const QString &programFolder);
    /// For tools that are given the content folder itself: its parent is the
    /// program folder, and the folder is read under whatever name it has.
    static ContentRoot fromDataDir(const QString &dataDir);
    /// The content folder read: the program folder's "Data", or the folder
    /// given to fromDataDir().
    QString dataFolder() const;

    /// The folder whose "Data" the program reads: the program's own folder
    /// when it holds a "Data" folder (any letter case; a portable copy), else
    /// the installed data folder relative to it when that holds one, else the
    /// program's own folder (whose missing "Data" the error messages name).
    static QString contentParentOf(const QString &executableFolder);

    /// Absolute, with a trailing "/".
    const QString &programFolder() const { return m_folder; }

    /// True when `name` can be used as one path component.
    static bool isPlainName(QStringView name);

    /// The path of program folder + components, the first being "Data". Existing
    /// folders and files are found in any letter case; from the first missing
    /// component on the path keeps the names as given. Empty when a component is
    /// not a plain name.
    QString file(std::initializer_list<QString> components) const;
    /// The same for components held in a list.
    QString file(std::span<const QString> components) const;

    /// A fixed relative path written in the program, such as
    /// "Data\systxt\kwxx.dat" ("\" or "/" separated). Never pass content texts.
    QString fixedFile(QStringView relativePath) const;

    /// `UrlRoot`: the program folder as a file-URL part, so that "file:///" +
    /// urlRoot() + a relative path with "/" is the file's URL.
    QString urlRoot() const { return m_urlRoot; }
    static QString urlRootOf(const QString &programFolder);

    /// "file:///" + UrlRoot + the resolved relative path; empty when file() is.
    QString movieUrl(std::initializer_list<QString> components) const;
    /// The same for a path that file() returned.
    QString fileUrl(const QString &path) const;

    // The common places. `edition` is CurEdition; `volume` and `unit` are the
    // catalogue's volume and unit texts.
    QString settingsFile(const QString &code) const;
    QString systemFile(const QString &fileName) const;
    QString editionPicture(int position) const;
    QString catalogue(const QString &edition) const;
    QString wordBook(const QString &edition, int volumeNo) const;
    QString trainingBook(const QString &edition, int volumeNo) const;
    QString textSound(const QString &edition, const QString &text) const;
    QString feedbackSound(const QString &fileName) const;
    QString unitRecording(const QString &edition, const QString &volume, const QString &unit) const;
    QString unitTiming(const QString &edition, const QString &volume, const QString &unit) const;
    QString pageRegions(const QString &edition, const QString &volume, const QString &unit) const;
    QString contentsFile(const QString &edition, const QString &volume) const;
    QString pagePicture(const QString &edition, const QString &volume, const QString &pageLabel) const;
    /// `extension` without the dot, e.g. "png".
    QString wordPicture(const QString &word, const QString &extension) const;

    /// `name` + `suffix` when `name` is a plain name, otherwise an empty text
    /// (which file() refuses); for file names built from content texts.
    static QString plainFileName(const QString &name, QStringView suffix);

private:
    QString resolve(std::span<const QString> components) const;

    QString m_folder;
    QString m_dataName; ///< empty: "Data", in any letter case
    QString m_urlRoot;
    std::shared_ptr<DirectoryCache> m_cache;
};

} // namespace qb
