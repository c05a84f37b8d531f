/*
 * Turns a catalogue position into a unit's numbers, then into the titles, key and file paths a
 * unit selection sets. findUnit walks three tree levels and yields a UnitPlace;
 * deriveUnitSelection builds every field from that place through ContentRoot.
 */
#include "unitselection.h"

#include "catalogue.h"
#include "contentpaths.h"

using namespace Qt::StringLiterals;

namespace qb
{

std::optional<UnitPlace> findUnit(const Catalogue &catalogue, int top, int volume, int unit)
{
    const auto &tops = catalogue.topNodes;
    if (top < 0 || size_t(top) >= tops.size())
        return std::nullopt;
    const auto &volumes = tops[size_t(top)].children;
    if (volume < 0 || size_t(volume) >= volumes.size())
        return std::nullopt;
    const auto &units = volumes[size_t(volume)].children;
    // A third-level node that has children is not a unit, so it yields nothing too.
    if (unit < 0 || size_t(unit) >= units.size() || !units[size_t(unit)].children.empty())
        return std::nullopt;

    // Volumes under earlier top nodes count first: if top 0 holds three volumes, volume 0 of top 1
    // gets 0 + 1 + 3 = 4.
    int bookNo = volume + 1;
    for (int t = 0; t < top; ++t)
        bookNo += int(tops[size_t(t)].children.size());
    return UnitPlace { tops[size_t(top)].text, volumes[size_t(volume)].text, units[size_t(unit)].text, bookNo,
        unit + 1 };
}

QString unitKey(int bookNo, int unitNo)
{
    // The width of 2 only pads with zeros: unit 7 of book 4 gives lesson407, while unit 100 gives
    // lesson4100.
    return u"lesson"_s + QString::number(bookNo) + u"%1"_s.arg(unitNo, 2, 10, QChar(u'0'));
}

UnitSelection deriveUnitSelection(const ContentRoot &root, const QString &edition, const UnitPlace &place)
{
    UnitSelection s;
    s.CurBookNo = place.bookNo;
    s.CurUnitNo = place.unitNo;
    s.WordBookPath = root.wordBook(edition, place.bookNo);
    s.CourseTitle = place.topText + u"→【"_s + place.unitText + u"】"_s;
    s.UnitTitle = place.unitText;
    s.unitKey = unitKey(place.bookNo, place.unitNo);
    const QString &volume = place.volumeText;
    const QString &unit = place.unitText;
    s.LessonBase = root.file({ u"Data"_s, edition, u"Lesson"_s, volume, u"Lesson"_s, unit });
    s.LrcBase = root.file({ u"Data"_s, edition, u"Lesson"_s, volume, u"original"_s, unit });
    s.unitRecordingPath = root.unitRecording(edition, volume, unit);
    s.unitTimingPath = root.unitTiming(edition, volume, unit);
    return s;
}

} // namespace qb
