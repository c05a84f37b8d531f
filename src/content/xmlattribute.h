#pragma once

#include <QString>
#include <QStringView>
#include <string>

// Word books are kept in memory with attribute values exactly as the file
// writes them (entities unexpanded), so that a save gives back the same bytes.
// These helpers turn such a written value into text and text into a written
// value.
namespace qb::xml
{

/// The text a written attribute value stands for: the five predefined
/// entities and character references are replaced, and line breaks and tabs
/// become spaces, as an XML parser normalises attributes. Any other entity
/// reference is left as written, never expanded.
QString attributeText(const char *written);

/// The written form of `text`: &, <, >, the double quote, tabs and line
/// breaks escaped; with `asciiOnly` every other non-ASCII character becomes a
/// character reference too (for files in an 8-bit encoding). Throws
/// ContentError when the text holds a character XML cannot carry.
std::string writtenAttribute(QStringView text, bool asciiOnly);

/// Whether `name` can name an attribute (an XML Name).
bool isXmlName(QStringView name);

} // namespace qb::xml
