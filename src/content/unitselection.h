#pragma once

#include <QString>
#include <optional>

namespace qb
{

class ContentRoot;
struct Catalogue;

/// Where a unit node sits: its own and its parents' texts and its numbers.
struct UnitPlace {
    QString topText;
    QString volumeText;
    QString unitText;
    int bookNo = 0; ///< CurBookNo
    int unitNo = 0; ///< CurUnitNo
};

/// The unit node at tree positions (top, volume, unit), each counted from 0.
/// Nothing when there is no such node or it is not a unit (a node without
/// children on the third level).
///
/// Volume numbering: every second-level node is a volume; the volumes are
/// numbered from 1 in document order across all top nodes, so the edition's
/// first volume is 1 whichever top node holds it. Units are numbered from 1
/// within their volume.
std::optional<UnitPlace> findUnit(const Catalogue &catalogue, int top, int volume, int unit);

/// The values that selecting a unit sets. A text that is not a plain file
/// name (ContentRoot::isPlainName) leaves the paths built from it empty.
struct UnitSelection {
    int CurBookNo = 0;
    int CurUnitNo = 0;
    QString WordBookPath;
    QString CourseTitle;
    QString UnitTitle;
    QString LessonBase; ///< unit recording without ".mp3"
    QString LrcBase; ///< unit timing file without ".lrc"
    QString unitKey; ///< "lesson" + book + two-digit unit
    QString unitRecordingPath; ///< LessonBase + ".mp3", found in any letter case
    QString unitTimingPath; ///< LrcBase + ".lrc", found in any letter case
};

UnitSelection deriveUnitSelection(const ContentRoot &root, const QString &edition, const UnitPlace &place);

/// "lesson" + bookNo + unitNo with at least two digits: lesson101, lesson312.
QString unitKey(int bookNo, int unitNo);

} // namespace qb
