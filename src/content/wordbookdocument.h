#pragma once

#include <QByteArray>
#include <QString>
#include <pugixml.hpp>

namespace qb
{

/// One word book held in memory so that it can be changed and saved back
/// without altering anything else in the file: declaration, encoding, byte
/// order mark, comments, processing instructions, DOCTYPE, white space,
/// element and attribute order, the written form of every value and of every
/// empty element ("<w/>" or "<w></w>") stay as they were. Entities are never
/// expanded.
///
/// Positions: a word is addressed by the index of its node among the child
/// nodes of the document element. White space between elements is not a
/// node (a DOM that does not preserve white space never shows it); comments,
/// processing instructions, CDATA and other text are, so they take a
/// position of their own. Every reader and writer counts this way.
class WordBookDocument
{
public:
    WordBookDocument() = default;
    WordBookDocument(const WordBookDocument &) = delete;
    WordBookDocument &operator=(const WordBookDocument &) = delete;
    WordBookDocument(WordBookDocument &&) = default;
    WordBookDocument &operator=(WordBookDocument &&) = default;

    /// Loads the word book at `path`, replacing what the document held.
    /// Throws ContentError (file and reason) when the file is missing,
    /// unreadable, larger than MaxXmlFileBytes or not well-formed; the
    /// document is then empty.
    void load(const QString &path);
    /// Same from bytes already read; `path` is where save() writes.
    void loadBytes(const QByteArray &bytes, const QString &path);

    void clear();
    bool isLoaded() const { return bool(m_doc.document_element()); }
    const QString &path() const { return m_path; }

    /// The document as it would be saved.
    QByteArray toBytes() const;
    /// Writes the document back to the file it was loaded from, safely (see
    /// saveFileSafely). Throws ContentError.
    void save() const;

    pugi::xml_node documentElement() const { return m_doc.document_element(); }
    /// The node at `position`, or a null node.
    pugi::xml_node nodeAt(int position) const;

    /// Calls f(position, element) for every element child, in file order.
    template<typename F>
    void forEachElement(F f) const
    {
        int position = 0;
        for (pugi::xml_node node = documentElement().first_child(); node; node = node.next_sibling()) {
            if (!takesPosition(node))
                continue;
            if (node.type() == pugi::node_element)
                f(position, node);
            ++position;
        }
    }

    /// The text of an attribute of `element` (empty when missing).
    static QString attribute(pugi::xml_node element, const char *name);
    /// Sets (or appends) an attribute of the word element at `position`.
    /// Throws ContentError when there is no element there, the name is not a
    /// valid attribute name or the value cannot be stored.
    void setAttribute(int position, const QString &name, const QString &value);

    static bool takesPosition(pugi::xml_node node);

private:
    pugi::xml_document m_doc;
    QString m_path;
    pugi::xml_encoding m_encoding = pugi::encoding_utf8;
    bool m_bom = false;
    bool m_asciiOnly = false;
};

} // namespace qb
