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
    Problem problem { shown(path), line, severity, message };
    const QString key = problem.file + u'\n' + QString::number(line) + u'\n' + message;
    const auto seen = m_seen.constFind(key);
    if (seen != m_seen.constEnd()) {
        Problem &earlier = m_problems[*seen];
        earlier.severity = std::max(earlier.severity, severity);
        return;
    }
    m_seen.insert(key, m_problems.size());
    m_problems.append(std::move(problem));
}

QString CheckReport::shown(const QString &path) const
{
    return path.startsWith(m_folder) ? path.mid(m_folder.size()) : path;
}

int CheckReport::errorCount() const
{
    return int(std::count_if(m_problems.cbegin(), m_problems.cend(),
        [](const Problem &p) { return p.severity == Severity::Error; }));
}

int CheckReport::warningCount() const { return int(m_problems.size()) - errorCount(); }

QJsonArray CheckReport::toJson() const
{
    QJsonArray out;
    for (const Problem &p : m_problems) {
        out.append(QJsonObject {
            { u"file"_s, p.file },
            { u"line"_s, p.line },
            { u"severity"_s, p.severity == Severity::Error ? u"error"_s : u"warning"_s },
            { u"message"_s, p.message },
        });
    }
    return out;
}

} // namespace qb::tool
