#include "movieurlpolicy.h"

#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMutexLocker>

using namespace Qt::StringLiterals;

namespace qb
{

namespace
{

bool isWithin(const QString &path, const QString &folder)
{
    return !path.isEmpty() && (path == folder || path.startsWith(folder + u'/'));
}

/// The local path of a plain file URL; empty for other schemes, for a host
/// ("file://server/...") and for relative paths.
QString localPath(const QUrl &url)
{
    if (!url.isLocalFile() || !url.host().isEmpty())
        return {};
    const QString path = url.toLocalFile();
    return QDir::isAbsolutePath(path) ? QDir::cleanPath(path) : QString();
}

/// The real location of the nearest folder above `path` that exists.
QString nearestExistingFolder(QString path)
{
    for (;;) {
        const QString parent = QFileInfo(path).path();
        if (parent == path)
            return {};
        if (QFileInfo(parent).isDir())
            return QFileInfo(parent).canonicalFilePath();
        path = parent;
    }
}

} // namespace

MovieUrlPolicy::MovieUrlPolicy(const QString &contentFolder)
    : m_root(ContentRoot::fromDataDir(contentFolder))
{
    const QString modules = QLibraryInfo::path(QLibraryInfo::QmlImportsPath);
    if (QDir::isAbsolutePath(modules))
        m_qtModules = QDir::cleanPath(modules) + u'/';
}

void MovieUrlPolicy::setContentFolder(const QString &contentFolder)
{
    QMutexLocker lock(&m_mutex);
    m_root = ContentRoot::fromDataDir(contentFolder);
}

QString MovieUrlPolicy::contentFolder() const
{
    QMutexLocker lock(&m_mutex);
    return m_root.file({ u"Data"_s });
}

QString MovieUrlPolicy::contentPath(const QUrl &url, Target target) const
{
    QMutexLocker lock(&m_mutex);
    return resolve(url, target);
}

QUrl MovieUrlPolicy::admit(const QUrl &url, Target target) const
{
    if (isQtModule(url))
        return url;
    const QString path = contentPath(url, target);
    return path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path);
}

bool MovieUrlPolicy::isQtModule(const QUrl &url) const
{
    // Qt keeps some of its own QML modules in resources; content cannot add any.
    if (url.scheme() == u"qrc"_s)
        return true;
    return !m_qtModules.isEmpty() && localPath(url).startsWith(m_qtModules);
}

QString MovieUrlPolicy::resolve(const QUrl &url, Target target) const
{
    // ".." is taken away by the URL's own rules before anything is looked up.
    const QString path = localPath(url);
    const QString &program = m_root.programFolder();
    if (!path.startsWith(program))
        return {};
    // Plain components below the program folder, the first being "Data".
    const QString found = m_root.file(QStringList(path.mid(program.size()).split(u'/')));
    if (found.isEmpty())
        return {};

    // Links are followed: only the real location counts.
    const QString inside = QFileInfo(m_root.file({ u"Data"_s })).canonicalFilePath();
    if (inside.isEmpty())
        return {};
    const QFileInfo info(found);
    if (info.exists()) {
        // QFileInfo::isFile() is false for FIFOs, sockets and devices.
        const bool usable = info.isFile() || (target == Target::FileOrFolder && info.isDir());
        return usable && isWithin(info.canonicalFilePath(), inside) ? found : QString();
    }
    if (info.isSymLink())
        return {};
    return isWithin(nearestExistingFolder(found), inside) ? found : QString();
}

} // namespace qb
