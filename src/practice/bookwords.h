#pragma once

#include <QString>

namespace qb
{

class WordBookDocument;

/// A word of a whole word book as the memorising windows read it.
struct BookWord {
    QString english; ///< decoded
    QString chinese; ///< decoded
};

/// The number of words of a loaded word book when it is walked as a whole:
/// every node of the document element that takes a position (see
/// WordBookDocument), so word numbers and record positions agree.
int bookWordCount(const WordBookDocument &doc);

/// Word number `number`, counted from 1. Empty texts for a node that is no
/// word element and for a number outside the book.
BookWord bookWord(const WordBookDocument &doc, int number);

} // namespace qb
