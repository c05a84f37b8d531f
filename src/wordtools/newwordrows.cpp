/*
 * Turns the word records that isNewWord() accepts into list rows. It decodes the stored English
 * and Chinese, and works out a practice count and a right-answer rate from TestTotal and
 * TestRight.
 */
#include "newwordrows.h"

#include "content/storedtext.h"
#include "content/wordbook.h"
#include "content/wordbookdocument.h"

using namespace Qt::StringLiterals;

namespace qb
{

QList<NewWordRow> newWordRows(const WordBookDocument &doc)
{
    QList<NewWordRow> rows;
    doc.forEachElement([&](int position, pugi::xml_node element) {
        // Records whose Fav value fails isNewWord() are skipped.
        if (!isNewWord(WordBookDocument::attribute(element, "Fav")))
            return;
        NewWordRow row;
        row.storedEnglish = WordBookDocument::attribute(element, "English");
        row.english = DecodeStoredText(row.storedEnglish);
        row.chinese = DecodeStoredText(WordBookDocument::attribute(element, "Chinese"));
        row.yinbiao = WordBookDocument::attribute(element, "yinbiao");
        row.position = position;
        // A missing TestTotal is not an empty one: it shows no count and 0%.
        const bool hasTotal = bool(element.attribute("TestTotal"));
        const QString total = WordBookDocument::attribute(element, "TestTotal");
        if (hasTotal && total.isEmpty()) {
            row.count = u"未练习"_s;
        } else {
            row.count = total;
            bool totalOk = false;
            bool rightOk = false;
            const int t = total.toInt(&totalOk, 10);
            const int r = WordBookDocument::attribute(element, "TestRight").toInt(&rightOk, 10);
            // Integer division is used: TestRight 2 with TestTotal 3 gives 200 / 3 = 66, shown as
            // "66%". The product is taken in qint64 so that large counts cannot overflow.
            row.rate = totalOk && rightOk && t != 0 ? QString::number(qint64(r) * 100 / t) + u'%' : u"0%"_s;
        }
        rows.append(row);
    });
    return rows;
}

} // namespace qb
