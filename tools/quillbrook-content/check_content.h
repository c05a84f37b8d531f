#pragma once

#include <QStringList>

namespace qb
{
class ContentRoot;
class WordBookStore;
} // namespace qb

namespace qb::tool
{

class CheckReport;

struct CheckSummary {
    int editions = 0; ///< editions with a settings file
    int folders = 0; ///< edition content folders (BanBen), each checked once
    int volumes = 0;
    int units = 0;
    QStringList recordCopies; ///< user copies read instead of read-only word books
};

/// Walks the default catalogue and every edition that has a settings file
/// and reports, file and line, what the program would fail on or pass over.
/// Word books are read through `books`, as the program reads them.
CheckSummary checkContent(const ContentRoot &root, const WordBookStore &books, CheckReport &report);

} // namespace qb::tool
