#include "command.h"

#include "check_content.h"
#include "check_movies.h"
#include "check_report.h"
#include "recordsoption.h"

#include "content/contentpaths.h"
#include "content/wordbookstore.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace
{

/// Reports what the program would fail on (errors) or pass over (warnings)
/// in a content folder. Word books are read as the program reads them: from
/// the user's copies of read-only books. Exit 1 when there is an error, 0
/// otherwise.
int runCheck(const QStringList &given)
{
    QStringList args = given;
    const std::optional<QString> records = qb::tool::takeRecordsOption(args);
    if (!records)
        return 2;
    if (args.size() != 1)
        return qb::tool::fail(u"usage: check %1 DATA_DIR"_s.arg(QLatin1StringView(qb::tool::RecordsUsage)));
    if (!QFileInfo(args[0]).isDir())
        return qb::tool::fail(args[0] + u": not a folder"_s);
    const qb::ContentRoot root = qb::ContentRoot::fromDataDir(args[0]);
    qb::tool::CheckReport report(root.programFolder());
    const qb::WordBookStore books(*records);
    const qb::tool::CheckSummary summary = qb::tool::checkContent(root, books, report);
    const int movies = qb::tool::checkMovies(root, report);
    qb::tool::printJson(QJsonObject {
        // The folder read, so that a check of the wrong one shows at once.
        { u"folder"_s, root.dataFolder() },
        { u"problems"_s, report.toJson() },
        { u"summary"_s,
            QJsonObject {
                { u"editions"_s, summary.editions },
                { u"folders"_s, summary.folders },
                { u"volumes"_s, summary.volumes },
                { u"units"_s, summary.units },
                { u"movies"_s, movies },
                { u"errors"_s, report.errorCount() },
                { u"warnings"_s, report.warningCount() },
                { u"records"_s, *records },
                { u"recordCopies"_s, QJsonArray::fromStringList(summary.recordCopies) },
            } },
    });
    return report.errorCount() > 0 ? 1 : 0;
}

// Movies are loaded with the QML engine, which needs a GUI application.
qb::tool::Registration reg({ u"check"_s, u"[--records DIR | --no-records] DATA_DIR"_s, runCheck, true });

} // namespace
