#pragma once

#include <QList>
#include <QString>

namespace qb
{

class WordBookDocument;

/// One word of the new-word book as its list shows it.
struct NewWordRow {
    QString english; ///< decoded
    QString chinese; ///< decoded
    QString yinbiao; ///< as stored
    QString count; ///< "练习次数": TestTotal as stored, or "未练习"
    QString rate; ///< "正确率": e.g. "66%", "0%", or empty
    int position = 0; ///< of the word record among the document element's children
    QString storedEnglish; ///< the English attribute as stored, to find the record again
};

/// The words of a loaded book whose Fav holds a "1", in file order. An empty
/// TestTotal reads "未练习" with no rate; otherwise the rate is
/// TestRight × 100 div TestTotal + "%", and "0%" when that cannot be worked
/// out (a missing TestTotal, a value that is not a number, a total of 0).
QList<NewWordRow> newWordRows(const WordBookDocument &doc);

} // namespace qb
