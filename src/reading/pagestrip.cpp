#include "pagestrip.h"

#include "content/settings.h"

#include <algorithm>

namespace qb
{

PageStrip::PageStrip(int pageCount, const QStringList &labels)
    // Settings refuse larger counts; the clamp keeps the arithmetic below
    // from overflowing for any caller.
    : m_pageCount(std::clamp(pageCount, 0, MaxBookPages))
    , m_rows((m_pageCount + 10) / 8)
{
    const qsizetype cells = qsizetype(m_rows) * Columns;
    m_cells.reserve(cells);
    // A label list shorter than the filled cells leaves the later cells empty.
    for (qsizetype k = 0; k < cells; ++k)
        m_cells.append(2 * k - 1 <= m_pageCount && k < labels.size() ? labels[k] : QString());
}

QString PageStrip::label(int column, int row) const
{
    if (column < 0 || column >= Columns || row < 0 || row >= m_rows)
        return {};
    return m_cells[qsizetype(row) * Columns + column];
}

PageStrip::Cell PageStrip::find(const QString &label) const
{
    for (qsizetype k = 0; k < m_cells.size(); ++k)
        if (m_cells[k] == label)
            return { int(k % Columns), int(k / Columns) };
    return {};
}

bool PageStrip::lastPageReached(int selectedColumn, int selectedRow) const
{
    return qint64(selectedRow) * 8 + selectedColumn + 3 >= m_pageCount;
}

} // namespace qb
