/*
 * Builds the volume captions. gradeCaptions makes an upper and a lower volume for each grade from
 * firstGrade to 6, so firstGrade must be 1 to 6. forGradeStart overwrites the head of the list for
 * a grade-3 edition.
 */
#include "volumelist.h"

using namespace Qt::StringLiterals;

namespace qb
{

namespace
{

QStringList gradeCaptions(int firstGrade)
{
    static const QStringList grades { u"一"_s, u"二"_s, u"三"_s, u"四"_s, u"五"_s, u"六"_s };
    QStringList captions;
    for (int grade = firstGrade; grade <= 6; ++grade) {
        captions.append(grades[grade - 1] + u"年级上册"_s);
        captions.append(grades[grade - 1] + u"年级下册"_s);
    }
    return captions;
}

} // namespace

VolumeList VolumeList::forGradeStart(const QString &gradeStart)
{
    VolumeList list;
    list.captions = gradeCaptions(1);
    // Example: "3" gives eight captions (grades 3–6) written over entries 0–7. Entries 8–11 keep
    // their grade 5–6 text, but visibleCount 8 hides them.
    if (gradeStart == u"3"_s) {
        const QStringList fromThree = gradeCaptions(3);
        for (qsizetype i = 0; i < fromThree.size(); ++i)
            list.captions[i] = fromThree[i];
        list.visibleCount = int(fromThree.size());
    }
    return list;
}

QString VolumeList::caption(int number) const
{
    // Volume 0, negative numbers and numbers past the list all give an empty string.
    return number >= 1 && number <= captions.size() ? captions[number - 1] : QString();
}

} // namespace qb
