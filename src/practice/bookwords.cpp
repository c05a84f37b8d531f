/*
 * Counts and reads the words of a loaded word book by walking the children of its document
 * element. bookWord maps a 1-based word number to a node through WordBookDocument::nodeAt and
 * decodes that node's English and Chinese attributes.
 */
#include "bookwords.h"

#include "content/storedtext.h"
#include "content/wordbookdocument.h"

#include <limits>

namespace qb
{

int bookWordCount(const WordBookDocument &doc)
{
    int count = 0;
    for (pugi::xml_node node = doc.documentElement().first_child(); node; node = node.next_sibling())
        if (WordBookDocument::takesPosition(node) && count < std::numeric_limits<int>::max())
            ++count;
    return count;
}

BookWord bookWord(const WordBookDocument &doc, int number)
{
    if (number < 1)
        return {};
    const pugi::xml_node node = doc.nodeAt(number - 1);
    // A position held by a node that is not an element gives empty texts, as a number past the end
    // does.
    if (node.type() != pugi::node_element)
        return {};
    return { DecodeStoredText(WordBookDocument::attribute(node, "English")),
        DecodeStoredText(WordBookDocument::attribute(node, "Chinese")) };
}

} // namespace qb
