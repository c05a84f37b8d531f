#pragma once

#include <QString>
#include <QStringList>

namespace qb
{

/// The page strip `GridChar`: 4 columns; cell k (row × 4 + column) holds the
/// k-th page label while 2k − 1 ≤ page count, so cell 0 is the contents page
/// and every further cell stands for two printed pages. A page count outside
/// 0 to MaxBookPages is taken as the nearer bound.
class PageStrip
{
public:
    static constexpr int Columns = 4;

    PageStrip() = default;
    PageStrip(int pageCount, const QStringList &labels);

    int rows() const { return m_rows; }
    int pageCount() const { return m_pageCount; }
    /// Empty for an empty cell and for a cell outside the strip.
    QString label(int column, int row) const;
    bool isEmpty(int column, int row) const { return label(column, row).isEmpty(); }

    struct Cell {
        int column = -1;
        int row = -1;
        bool found() const { return column >= 0; }
    };
    /// The first cell, row by row from the top and each row from the left,
    /// whose label is `label`.
    Cell find(const QString &label) const;

    /// With (column, row) selected, a click on an empty cell tells the child
    /// that the last page is reached (rather than refusing silently).
    bool lastPageReached(int selectedColumn, int selectedRow) const;

private:
    int m_pageCount = 0;
    int m_rows = 0;
    QStringList m_cells;
};

} // namespace qb
