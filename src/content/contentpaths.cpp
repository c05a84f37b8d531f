/*
 * Builds the paths and file URLs of content files under one program folder. Every path begins with
 * a component "Data", which stands for the content folder or for a folder given by name. resolve
 * checks each component, takes the path as spelled when it exists, and otherwise walks down
 * matching entries regardless of case through a shared directory cache. The named helpers only
 * choose the components, and fileUrl turns a path under the folder into an escaped file URL.
 */
#include "contentpaths.h"

#include "directorycache.h"
#include "storedtext.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace qb
{

namespace
{

QString withTrailingSlash(QString folder)
{
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

/// Keeps a file URL's meaning for names holding characters that a URL
/// reads as escapes, queries or fragments.
QString escapeForUrl(QString path)
{
    // '%' goes first, so the escapes written after it are not escaped again: "a%#b" becomes
    // "a%25%23b".
    path.replace(u'%', u"%25"_s);
    path.replace(u'#', u"%23"_s);
    path.replace(u'?', u"%3F"_s);
    return path;
}

bool holdsContentFolder(const QString &folder)
{
    // A subfolder named "data" or "DATA" counts as well.
    const QStringList dirs = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    return std::any_of(dirs.begin(), dirs.end(),
        [](const QString &name) { return name.compare(u"Data", Qt::CaseInsensitive) == 0; });
}

} // namespace

ContentRoot::ContentRoot()
    : ContentRoot(contentParentOf(QCoreApplication::applicationDirPath()))
{
}

// The program's own folder wins. Otherwise the installed parent relative to it is used when it
// holds Data, and failing that the program folder is kept anyway.
QString ContentRoot::contentParentOf(const QString &executableFolder)
{
    if (holdsContentFolder(executableFolder))
        return executableFolder;
    const QString installed
        = QDir::cleanPath(executableFolder + u'/' + QString::fromUtf8(QB_INSTALLED_DATA_PARENT));
    return holdsContentFolder(installed) ? installed : executableFolder;
}

ContentRoot::ContentRoot(const QString &programFolder)
    : m_folder(withTrailingSlash(QDir::cleanPath(QFileInfo(programFolder).absoluteFilePath())))
    , m_urlRoot(urlRootOf(m_folder))
    , m_cache(std::make_shared<DirectoryCache>())
{
}

// "/x/MyData" gives root "/x/" and data name "MyData". A last name that is not plain, such as the
// empty one of "/", leaves the default "Data".
ContentRoot ContentRoot::fromDataDir(const QString &dataDir)
{
    const QFileInfo folder(QDir::cleanPath(QFileInfo(dataDir).absoluteFilePath()));
    ContentRoot root(folder.path());
    // The folder given is read whatever its name, not a "Data" beside it.
    if (isPlainName(folder.fileName()))
        root.m_dataName = folder.fileName();
    return root;
}

QString ContentRoot::dataFolder() const { return m_folder + (m_dataName.isEmpty() ? u"Data"_s : m_dataName); }

bool ContentRoot::isPlainName(QStringView name)
{
    // Empty names, "." and ".." would not name an entry below the folder, and a slash, backslash
    // or NUL would split or cut the name, so all of them are refused.
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    for (QChar c : name)
        if (c == u'/' || c == u'\\' || c.isNull())
            return false;
    return true;
}

QString ContentRoot::plainFileName(const QString &name, QStringView suffix)
{
    // A name that is not plain gives an empty component, which resolve refuses, so the whole path
    // comes back empty.
    return isPlainName(name) ? QString(name).append(suffix) : QString();
}

QString ContentRoot::file(std::initializer_list<QString> components) const
{
    return resolve(std::span<const QString>(components.begin(), components.size()));
}

QString ContentRoot::file(std::span<const QString> components) const { return resolve(components); }

QString ContentRoot::fixedFile(QStringView relativePath) const
{
    const QStringList components = relativePath.toString().replace(u'\\', u'/').split(u'/');
    return resolve(components);
}

QString ContentRoot::resolve(std::span<const QString> components) const
{
    // Only a first component of "Data" in any case resolves; any other, or none, gives an empty
    // path.
    if (components.empty() || components.front().compare(u"Data", Qt::CaseInsensitive) != 0)
        return {};
    // A content folder given by name stands for "Data" as it is.
    auto component = [&](size_t i) -> const QString & {
        return i == 0 && !m_dataName.isEmpty() ? m_dataName : components[i];
    };
    QString literal = m_folder;
    for (size_t i = 0; i < components.size(); ++i) {
        if (!isPlainName(components[i]))
            return {};
        if (i > 0)
            literal += u'/';
        literal += component(i);
    }
    if (pathExists(literal))
        return literal;

    // Walk down, taking each entry in whatever case it is stored; from the
    // first missing one on, the names stay as given.
    QString path = m_folder;
    bool found = true;
    for (size_t i = 0; i < components.size(); ++i) {
        const QString &c = component(i);
        if (i > 0)
            path += u'/';
        // Example: with components Data, ed, xml, unit.xml where the folder stores "ED" and "XML",
        // each spelling that is missing is replaced by the stored entry. If no "unit.xml" entry is
        // found, that name is kept as given, and every later name is kept without a lookup.
        if (found && !pathExists(path + c)) {
            const QString actual = m_cache->findEntry(path, c);
            found = !actual.isEmpty();
            path += found ? actual : c;
        } else {
            path += c;
        }
    }
    return path;
}

QString ContentRoot::urlRootOf(const QString &programFolder)
{
    QString root = programFolder;
    if (!root.endsWith(u'/') && !root.endsWith(u'\\'))
        root += u'/';
    // "C:\x\" becomes "C|/x\" here and "C|/x/" after the next line.
    root.replace(u":\\"_s, u"|/"_s);
    root.replace(u'\\', u'/');
    // A POSIX folder begins with "/", which "file:///" already supplies.
    if (root.startsWith(u'/'))
        root.remove(0, 1);
    return escapeForUrl(root);
}

QString ContentRoot::fileUrl(const QString &path) const
{
    if (path.isEmpty() || !path.startsWith(m_folder))
        return {};
    return u"file:///"_s + m_urlRoot + escapeForUrl(path.mid(m_folder.size()));
}

QString ContentRoot::movieUrl(std::initializer_list<QString> components) const
{
    return fileUrl(file(components));
}

QString ContentRoot::settingsFile(const QString &code) const
{
    // Code "1" gives "Set1.ini"; a code holding a slash gives an empty path.
    return file({ u"Data"_s, u"systxt"_s, plainFileName(u"Set"_s + code, u".ini") });
}

QString ContentRoot::systemFile(const QString &fileName) const
{
    return file({ u"Data"_s, u"systxt"_s, fileName });
}

QString ContentRoot::editionPicture(int position) const
{
    // Pictures count from 1, so position 0 gives "1.jpg".
    return systemFile(QString::number(position + 1) + u".jpg"_s);
}

QString ContentRoot::catalogue(const QString &edition) const
{
    return file({ u"Data"_s, edition, u"xml"_s, u"unit.xml"_s });
}

QString ContentRoot::wordBook(const QString &edition, int volumeNo) const
{
    return file({ u"Data"_s, edition, u"xml"_s, u"hanzi"_s + QString::number(volumeNo) + u".xml"_s });
}

QString ContentRoot::trainingBook(const QString &edition, int volumeNo) const
{
    // "XML" here and "xml" in wordBook both reach the stored folder through resolve's case-blind
    // walk.
    return file({ u"Data"_s, edition, u"XML"_s, u"Wbook"_s + QString::number(volumeNo) + u".xml"_s });
}

QString ContentRoot::textSound(const QString &edition, const QString &text) const
{
    return file({ u"Data"_s, edition, u"sound"_s, plainFileName(SoundName(text), u".mp3") });
}

QString ContentRoot::feedbackSound(const QString &fileName) const
{
    return file({ u"Data"_s, u"sndsoft"_s, fileName });
}

QString ContentRoot::unitRecording(const QString &edition, const QString &volume, const QString &unit) const
{
    return file({ u"Data"_s, edition, u"Lesson"_s, volume, u"Lesson"_s, plainFileName(unit, u".mp3") });
}

QString ContentRoot::unitTiming(const QString &edition, const QString &volume, const QString &unit) const
{
    // This and pageRegions both name unit.lrc; only the folder, "original" here and "Lesson"
    // there, tells them apart.
    return file({ u"Data"_s, edition, u"Lesson"_s, volume, u"original"_s, plainFileName(unit, u".lrc") });
}

QString ContentRoot::pageRegions(const QString &edition, const QString &volume, const QString &unit) const
{
    return file({ u"Data"_s, edition, u"Lesson"_s, volume, u"Lesson"_s, plainFileName(unit, u".lrc") });
}

QString ContentRoot::contentsFile(const QString &edition, const QString &volume) const
{
    return pageRegions(edition, volume, u"目录"_s);
}

QString ContentRoot::pagePicture(
    const QString &edition, const QString &volume, const QString &pageLabel) const
{
    return file({ u"Data"_s, edition, u"Lesson"_s, volume, u"picture"_s, plainFileName(pageLabel, u".jpg") });
}

QString ContentRoot::wordPicture(const QString &word, const QString &extension) const
{
    // A dot is put before the extension, so an empty extension gives "word.".
    return file({ u"Data"_s, u"picture"_s, plainFileName(word, QString(u'.' + extension)) });
}

} // namespace qb
