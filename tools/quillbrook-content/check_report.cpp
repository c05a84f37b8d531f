/*
 * Problems are kept in the order first reported. A hash maps a file, line and message key to each
 * listed problem's index. A per-file tally caps how many entries are listed and counts the rest by
 * severity. The counts and the JSON output combine the listed problems with these tallies.
 */
#include "check_report.h"

#include <QJsonObject>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace qb::tool
{

CheckReport::CheckReport(QString programFolder)
    : m_folder(std::move(programFolder))
{
}

void CheckReport::error(const QString &path, int line, const QString &message)
{
    add(path, line, Severity::Error, message);
}

void CheckReport::warning(const QString &path, int line, const QString &message)
{
    add(path, line, Severity::Warning, message);
}

void CheckReport::add(const QString &path, int line, Severity severity, const QString &message)
{
    // A repeat of the same shown file, line and message only raises the earlier entry's severity,
    // since Error comes after Warning in the enum. For example, a warning and then an error on one
    // line leave one error.
    Problem problem { shown(path), line, severity, message };
    const QString key = problem.file + u'\n' + QString::number(line) + u'\n' + message;
    const auto seen = m_seen.constFind(key);
    if (seen != m_seen.constEnd()) {
        Problem &earlier = m_problems[*seen];
        earlier.severity = std::max(earlier.severity, severity);
        return;
    }
    FileTally &tally = m_files[problem.file];
    // Past the cap the problem is only counted. No key is recorded, so a repeat past the cap is
    // counted again.
    if (tally.listed >= ListedPerFile) {
        ++(severity == Severity::Error ? tally.moreErrors : tally.moreWarnings);
        return;
    }
    ++tally.listed;
    // toJson puts the file's "and N more" entry right after this index.
    tally.lastListed = m_problems.size();
    m_seen.insert(key, m_problems.size());
    m_problems.append(std::move(problem));
}

QString CheckReport::shown(const QString &path) const
{
    // The folder is stripped as a plain string prefix, and a path outside it is shown unchanged.
    return path.startsWith(m_folder) ? path.mid(m_folder.size()) : path;
}

qint64 CheckReport::errorCount() const
{
    qint64 count = std::count_if(m_problems.cbegin(), m_problems.cend(),
        [](const Problem &p) { return p.severity == Severity::Error; });
    for (const FileTally &tally : m_files)
        count += tally.moreErrors;
    return count;
}

qint64 CheckReport::warningCount() const
{
    // Everything listed or counted, minus the errors. For example, 20 listed with 5 errors, plus 3
    // more errors and 4 more warnings, gives 27 - 8 = 19.
    qint64 count = m_problems.size();
    for (const FileTally &tally : m_files)
        count += tally.moreErrors + tally.moreWarnings;
    return count - errorCount();
}

QJsonArray CheckReport::toJson() const
{
    const auto entry = [](const QString &file, int line, Severity severity, const QString &message) {
        return QJsonObject {
            { u"file"_s, file },
            { u"line"_s, line },
            { u"severity"_s, severity == Severity::Error ? u"error"_s : u"warning"_s },
            { u"message"_s, message },
        };
    };
    QJsonArray out;
    for (qsizetype i = 0; i < m_problems.size(); ++i) {
        const Problem &p = m_problems[i];
        out.append(entry(p.file, p.line, p.severity, p.message));
        // Every listed problem's file has a tally, because add creates the tally before listing.
        const FileTally &tally = *m_files.constFind(p.file);
        const qint64 more = tally.moreErrors + tally.moreWarnings;
        if (tally.lastListed == i && more > 0) {
            out.append(entry(p.file, 0, tally.moreErrors > 0 ? Severity::Error : Severity::Warning,
                u"and %1 more"_s.arg(more)));
        }
    }
    return out;
}

} // namespace qb::tool
