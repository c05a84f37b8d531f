/*
 * Parses the build arguments and builds a textbook from SOURCE into DATA_DIR. Warnings, and unless
 * quiet the progress lines and a timing summary, go to standard error.
 */
#include "command.h"

#include "authoring/build.h"
#include "authoring/source.h"

#include <QElapsedTimer>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace
{

int build(const QStringList &args)
{
    QStringList rest = args;
    qb::authoring::BuildOptions options;
    // Every --quiet is removed, wherever it stands, before the positional arguments are counted.
    const bool quiet = rest.removeAll(u"--quiet"_s) > 0;
    const qsizetype cache = rest.indexOf(u"--cache"_s);
    if (cache >= 0) {
        if (cache + 1 >= rest.size())
            return qb::tool::fail(u"--cache needs a folder"_s);
        options.cacheDir = rest.at(cache + 1);
        // Only the first --cache and its folder are removed, leaving SOURCE and DATA_DIR.
        rest.remove(cache, 2);
    }
    if (rest.size() != 2)
        return qb::tool::fail(u"usage: build SOURCE DATA_DIR [--cache DIR] [--quiet]"_s);
    QTextStream err(stderr);
    if (!quiet)
        options.progress = [&err](const QString &line) { err << line << Qt::endl; };
    QElapsedTimer timer;
    timer.start();
    try {
        const auto report = qb::authoring::buildTextbook(rest[0], rest[1], options);
        for (const QString &w : report.warnings)
            err << "warning: " << w << '\n';
        if (!quiet)
            err << u"built %1: %2 files written, %3 unchanged, %4 speech/encoder runs, %5 s\n"_s.arg(rest[1])
                       .arg(report.filesWritten)
                       .arg(report.filesUnchanged)
                       .arg(report.programRuns)
                       .arg(double(timer.elapsed()) / 1000.0, 0, 'f', 1);
        return 0;
    } catch (const qb::authoring::SourceError &e) {
        // A source error is printed as its own message with exit 1; other exceptions go through
        // fail.
        err << e.message() << '\n';
        return 1;
    } catch (const std::exception &e) {
        return qb::tool::fail(QString::fromUtf8(e.what()));
    }
}

qb::tool::Registration reg({ u"build"_s, u"SOURCE DATA_DIR [--cache DIR] [--quiet]"_s, build, true });

} // namespace
