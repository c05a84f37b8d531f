/*
 * Collects the spoken recordings that the movies declare by creating each movie's QML root in a
 * QQmlEngine and reading its root properties. Only files whose base name is in movieNames() are
 * loaded, so shared parts are never created on their own. A SilentPlayer is exposed as the context
 * property "player" so that movies that use it can be created here. Each recording is checked for
 * path form, non-empty speech and voice, and recordings are merged by file name across all movies.
 */
#include "moviesounds.h"

#include "movies.h"
#include "silentplayer.h"
#include "source.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QObject>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlError>
#include <QRegularExpression>
#include <QUrl>
#include <memory>

using namespace Qt::StringLiterals;

namespace qb::authoring
{

namespace
{

// Puts all of a component's errors into one line, so a failed load gives a single SourceError
// message.
QString errorText(const QList<QQmlError> &errors)
{
    QStringList lines;
    for (const QQmlError &e : errors)
        lines.append(e.toString());
    return lines.join(u"; "_s);
}

/// A plain relative path below the movie's folder: no way out of it, no
/// absolute or drive path, and an MP3 name.
bool usableRecordingPath(const QString &file)
{
    // Each segment is one or more letters, digits, "_" or "-", so ".", "..", a leading "/",
    // backslashes and drive colons never match. For example "letters/a.mp3" passes, while
    // "../a.mp3", "/a.mp3" and "a.b.mp3" fail.
    static const QRegularExpression allowed(u"^[A-Za-z0-9_-]+(/[A-Za-z0-9_-]+)*\\.mp3$"_s);
    return allowed.match(file).hasMatch();
}

} // namespace

QList<MovieRecording> movieRecordings(const QString &sourceDir)
{
    const QDir dir(sourceDir + u"/movies"_s);
    QList<MovieRecording> result;
    if (!dir.exists())
        return result;
    // Warnings stay off standard error because a failed load is reported through
    // component.errors() instead. The engine and player outlive every root created in the loop.
    QQmlEngine engine;
    engine.setOutputWarningsToStandardError(false);
    SilentPlayer player;
    engine.rootContext()->setContextProperty(u"player"_s, &player);

    QHash<QString, qsizetype> byFile;
    const QStringList files = dir.entryList({ u"*.qml"_s }, QDir::Files, QDir::Name);
    for (const QString &name : files) {
        bool movie = false;
        for (const MovieName &n : movieNames())
            movie = movie || n.source + u".qml"_s == name;
        if (!movie)
            continue;
        const QString path = dir.filePath(name);
        QQmlComponent component(&engine, QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
        // create() is only tried on a ready component. The unique_ptr deletes the root at the end
        // of each pass, after its values have been copied into plain strings and lists.
        std::unique_ptr<QObject> root(component.isReady() ? component.create() : nullptr);
        if (!root)
            throw SourceError(path, 0, u"the movie does not load: "_s + errorText(component.errors()));
        const QVariant declared = root->property("recordings");
        // A movie without a recordings property adds nothing, and its speechVoice is then not
        // checked.
        if (!declared.isValid())
            continue;
        QString voice = root->property("speechVoice").toString();
        if (voice.isEmpty())
            voice = u"en-us"_s;
        if (voice != u"en-us"_s && voice != u"en-gb"_s)
            throw SourceError(
                path, 0, u"speechVoice is \"%1\"; it may be \"en-us\" or \"en-gb\""_s.arg(voice));
        const QVariantList list = declared.toList();
        for (const QVariant &item : list) {
            const QVariantMap map = item.toMap();
            MovieRecording r { path, map.value(u"file"_s).toString(), map.value(u"say"_s).toStringList(),
                voice };
            if (!usableRecordingPath(r.file))
                throw SourceError(path, 0,
                    u"recording \"%1\": a file is a relative path of letters, digits, \"-\" and \"_\" "
                    "ending in .mp3"_s.arg(r.file));
            // Empty texts are dropped first, so say: ["", ""] counts as saying nothing.
            r.say.removeAll(QString());
            if (r.say.isEmpty())
                throw SourceError(path, 0, u"recording \"%1\" says nothing"_s.arg(r.file));
            // byFile holds the index into result of the first declaration. A repeat with the same
            // texts and voice is skipped, so each file is spoken once.
            if (const auto it = byFile.constFind(r.file); it != byFile.cend()) {
                const MovieRecording &before = result.at(*it);
                if (before.say != r.say || before.voice != r.voice)
                    throw SourceError(
                        path, 0, u"recording \"%1\" is declared again with other speech"_s.arg(r.file));
                continue;
            }
            byFile.insert(r.file, result.size());
            result.append(std::move(r));
        }
    }
    return result;
}

} // namespace qb::authoring
