#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace qb
{

/// Label of the contents page, and name of the contents file.
inline constexpr char16_t ContentsLabel[] = u"目录";

/// One line of a contents file: "<" page label ">" unit name "＠".
struct ContentsLink {
    qsizetype line = 0; // 0-based
    QString target; // the spread on which the unit begins
    QString unit;
};

/// Every line of a contents file as a link (values empty where marks are missing).
QList<ContentsLink> readContentsLinks(const QStringList &lines);

/// The units that serve a spread.
struct PageUnits {
    QString current;
    /// The unit before the current one when the spread is where the current
    /// unit begins (and that is not the first unit); otherwise empty.
    QString previous;
};

/// Which unit a page label belongs to, by the decoded contents file: the unit
/// whose link names the label; else the unit whose link lies strictly before
/// the label while the next link lies strictly after it (by page sort
/// numbers; links whose numbers cannot be read are passed over); else the
/// last unit. The contents page belongs to itself.
PageUnits lookupPageUnits(const QStringList &contentsLines, const QString &pageLabel);

} // namespace qb
