#pragma once

#include <QString>
#include <QStringList>

namespace qb
{

/// The volume list `popbook`: twelve volumes from grade 1; an edition that
/// starts at grade 3 relabels the first eight and hides the last four, while
/// the volume numbers stay their positions.
struct VolumeList {
    QStringList captions; ///< entry N-1 is volume N
    int visibleCount = 12;

    static VolumeList forGradeStart(const QString &gradeStart);
    /// The caption of volume `number` (1-based); empty outside the list.
    QString caption(int number) const;
};

} // namespace qb
