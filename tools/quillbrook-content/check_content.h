#pragma once

namespace qb
{
class ContentRoot;
}

namespace qb::tool
{

class CheckReport;

struct CheckSummary {
    int editions = 0; ///< editions with a settings file
    int folders = 0; ///< edition content folders (BanBen), each checked once
    int volumes = 0;
    int units = 0;
};

/// Walks the default catalogue and every edition that has a settings file
/// and reports, file and line, what the program would fail on or pass over.
CheckSummary checkContent(const ContentRoot &root, CheckReport &report);

} // namespace qb::tool
