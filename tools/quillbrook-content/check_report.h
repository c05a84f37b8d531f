#pragma once

#include <QHash>
#include <QJsonArray>
#include <QList>
#include <QString>

namespace qb::tool
{

/// An error is something the program fails on or that leaves the child with
/// broken content (a message box, a stopped list, a silent sentence, a
/// missing unit); a warning is something the program passes over while the
/// rest keeps working.
enum class Severity { Warning, Error };

struct Problem {
    QString file; ///< relative to the program folder, "/"-separated
    int line = 0; ///< 1-based, 0 when the problem has no line
    Severity severity = Severity::Warning;
    QString message;
};

/// Collects the problems of one check. Editions may share files, so a
/// problem reported twice is kept once (as an error if either report was).
class CheckReport
{
public:
    explicit CheckReport(QString programFolder);

    void error(const QString &path, int line, const QString &message);
    void warning(const QString &path, int line, const QString &message);
    void add(const QString &path, int line, Severity severity, const QString &message);

    /// A path as reports show it: relative to the program folder.
    QString shown(const QString &path) const;

    int errorCount() const;
    int warningCount() const;
    const QList<Problem> &problems() const { return m_problems; }
    QJsonArray toJson() const;

private:
    QString m_folder;
    QList<Problem> m_problems;
    QHash<QString, qsizetype> m_seen;
};

} // namespace qb::tool
