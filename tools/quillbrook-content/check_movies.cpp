/*
 * Loads each named movie under the system folder into a new QML component on one engine, with a
 * silent player set as its `player` context property. Missing files, failed or oversize reads,
 * compile errors, creation errors and start-up warnings each become report entries. The engine's
 * warnings signal fills a list that is cleared before each create, so each warning is charged to
 * the movie being started. A movie counts as loaded only when its root object is a QQuickItem.
 */
#include "check_movies.h"

#include "check_report.h"

#include "authoring/silentplayer.h"
#include "content/contentpaths.h"
#include "content/fileread.h"

#include <QFileInfo>
#include <QObject>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlError>
#include <QQuickItem>
#include <QUrl>
#include <memory>

using namespace Qt::StringLiterals;

namespace qb::tool
{

namespace
{

/// The player's own limit: a larger movie file is not loaded at all.
constexpr qint64 MaxMovieFileBytes = 8 * 1024 * 1024;

// Each QML error becomes one entry. A line of 0 or less is reported as 0, which means no line. An
// error without a local-file URL is put on the movie itself.
void addErrors(
    CheckReport &report, const QString &moviePath, const QList<QQmlError> &errors, Severity severity)
{
    for (const QQmlError &e : errors) {
        // An error inside a shared part is reported on that part.
        const QString file = e.url().isLocalFile() ? e.url().toLocalFile() : moviePath;
        report.add(file, e.line() > 0 ? e.line() : 0, severity, u"QML: "_s + e.description());
    }
}

} // namespace

int checkMovies(const ContentRoot &root, CheckReport &report)
{
    static const QStringList names { u"kwxx.dat"_s, u"sysdcxx.dat"_s, u"sysdclx.dat"_s, u"regll.txt"_s,
        u"regjy.txt"_s, u"regbq.txt"_s, u"regty.txt"_s, u"dhrz.txt"_s, u"zm.dat"_s, u"yb.dat"_s };
    QQmlEngine engine;
    // Warnings reach the report through the signal below instead of being printed.
    engine.setOutputWarningsToStandardError(false);
    qb::authoring::SilentPlayer player;
    engine.rootContext()->setContextProperty(u"player"_s, &player);
    QList<QQmlError> warnings;
    QObject::connect(&engine, &QQmlEngine::warnings, &engine,
        [&warnings](const QList<QQmlError> &list) { warnings.append(list); });

    int loaded = 0;
    for (const QString &name : names) {
        const QString path = root.systemFile(name);
        if (!QFileInfo(path).isFile()) {
            // When the lookup gives an empty path, the report names where the movie belongs under
            // the data folder.
            report.error(path.isEmpty() ? root.dataFolder() + u"/systxt/"_s + name : path, 0,
                u"the movie is missing: the window that plays it shows nothing"_s);
            continue;
        }
        const std::optional<QByteArray> bytes = readFileCapped(path, MaxMovieFileBytes);
        if (!bytes) {
            report.error(path, 0, u"the movie cannot be read or is larger than 8 MiB"_s);
            continue;
        }
        QQmlComponent component(&engine);
        // The absolute local URL makes relative references resolve beside the movie and gives its
        // errors local-file URLs for addErrors.
        component.setData(*bytes, QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
        if (!component.isReady()) {
            addErrors(report, path, component.errors(), Severity::Error);
            continue;
        }
        // Clearing here keeps only the warnings raised while this movie starts.
        warnings.clear();
        std::unique_ptr<QObject> object(component.create());
        if (!object) {
            addErrors(report, path, component.errors(), Severity::Error);
            continue;
        }
        // Runtime faults while the movie starts (a binding reading nothing)
        // leave the movie running, so they are warnings.
        addErrors(report, path, warnings, Severity::Warning);
        if (!qobject_cast<QQuickItem *>(object.get())) {
            report.error(path, 1, u"the movie's root is not a visual item, so the player shows nothing"_s);
            continue;
        }
        ++loaded;
    }
    return loaded;
}

} // namespace qb::tool
