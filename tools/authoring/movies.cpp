#include "movies.h"

#include "source.h"
#include "writers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace qb::authoring
{

const QList<MovieName> &movieNames()
{
    static const QList<MovieName> names { { u"kwxx"_s, u"kwxx.dat"_s }, { u"sysdcxx"_s, u"sysdcxx.dat"_s },
        { u"sysdclx"_s, u"sysdclx.dat"_s }, { u"regll"_s, u"regll.txt"_s }, { u"regjy"_s, u"regjy.txt"_s },
        { u"regbq"_s, u"regbq.txt"_s }, { u"regty"_s, u"regty.txt"_s }, { u"dhrz"_s, u"dhrz.txt"_s },
        { u"zm"_s, u"zm.dat"_s }, { u"yb"_s, u"yb.dat"_s } };
    return names;
}

int writeMovies(const QString &sourceDir, OutputTree &out)
{
    const QDir dir(sourceDir + u"/movies"_s);
    if (!dir.exists())
        return 0;
    // Sorted by name, so the build writes the same files in the same order.
    const QStringList files = dir.entryList(QDir::Files, QDir::Name);
    int count = 0;
    for (const QString &file : files) {
        if (file.endsWith(u".md"_s, Qt::CaseInsensitive))
            continue;
        const QString path = dir.filePath(file);
        QString target = file;
        if (file.endsWith(u".qml"_s)) {
            const QString base = file.chopped(4);
            bool movie = false;
            for (const MovieName &n : movieNames()) {
                if (n.source == base) {
                    target = n.target;
                    movie = true;
                }
            }
            // A lower-case name that is no movie is most likely a misspelt one;
            // QML would not take it as a part either (types start with a capital).
            if (!movie && (base.isEmpty() || !base.at(0).isUpper()))
                throw SourceError(path, 0,
                    u"not a movie name (kwxx, sysdcxx, sysdclx, regll, regjy, regbq, regty, dhrz, zm, yb) "
                    u"and not "
                    u"a shared "
                    "part (a part's name starts with a capital letter)"_s);
        }
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            throw SourceError(path, 0, u"cannot be read"_s);
        out.write(u"systxt/"_s + target, f.readAll());
        ++count;
    }
    return count;
}

} // namespace qb::authoring
