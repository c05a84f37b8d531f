#pragma once

#include <QList>
#include <QString>

namespace qb
{

class ContentRoot;
class WordBookStore;
struct Catalogue;

/// One word of the edition where the word table lists it: the unit's place
/// in the catalogue (positions counted from 0 as in the tree) and its row.
struct WordSearchEntry {
    QString english;
    QString chinese;
    int top = 0;
    int volume = 0;
    int unit = 0;
    int row = 0;
};

/// The words of every volume of one edition, for the word table's search.
/// Built once; a search is a scan of the index in memory.
class WordSearchIndex
{
public:
    /// Reads each volume's word book once. Books that cannot be read add nothing.
    void build(const ContentRoot &root, const QString &edition, const Catalogue &catalogue,
        const WordBookStore &books);

    bool isBuilt() const { return m_built; }
    const QString &edition() const { return m_edition; }
    qsizetype size() const { return m_entries.size(); }

    /// The words the typed text finds, best first. Letter case does not
    /// matter. An English text finds the words equal to it, then the words
    /// that begin with it; a text with Chinese characters finds the meanings
    /// equal to it, then those that contain it. Within each group the
    /// catalogue order holds.
    QList<WordSearchEntry> find(const QString &typed) const;

private:
    struct Indexed {
        WordSearchEntry entry;
        QString englishKey;
        QString chineseKey;
    };
    QList<Indexed> m_entries;
    QString m_edition;
    bool m_built = false;
};

} // namespace qb
