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
/// Only the first ListedPerFile problems of a file are kept; the rest are
/// counted and shown as one "and N more" entry, so that a file full of bad
/// lines cannot make the report (and the tool's memory) grow without bound.
/// Problems past the limit cannot be told apart, so one reported twice for
/// two editions is counted twice.
class CheckReport
{
public:
    static constexpr int ListedPerFile = 20;

    explicit CheckReport(QString programFolder);

    void error(const QString &path, int line, const QString &message);
    void warning(const QString &path, int line, const QString &message);
    void add(const QString &path, int line, Severity severity, const QString &message);

    /// A path as reports show it: relative to the program folder.
    QString shown(const QString &path) const;

    /// Every problem, listed or not.
    qint64 errorCount() const;
    qint64 warningCount() const;
    /// The listed problems, in the order they were first reported.
    const QList<Problem> &problems() const { return m_problems; }
    /// The listed problems, each file's followed by its "and N more" entry.
    QJsonArray toJson() const;

private:
    struct FileTally {
        int listed = 0;
        qint64 moreErrors = 0;
        qint64 moreWarnings = 0;
        qsizetype lastListed = -1; ///< index in m_problems
    };

    QString m_folder;
    QList<Problem> m_problems;
    QHash<QString, qsizetype> m_seen;
    QHash<QString, FileTally> m_files;
};

} // namespace qb::tool
