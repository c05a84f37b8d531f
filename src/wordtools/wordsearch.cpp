/*
 * Builds an in-memory index of one edition's words and searches it. `build` walks the catalogue
 * tree by top node, volume and unit, loads each volume's word book once, and keeps every element
 * that belongs to one of that volume's units, with case-folded keys for both languages. Each
 * `build` replaces the entries of any earlier build. `find` scans the entries in the order `build`
 * added them, which is catalogue order, and returns exact matches before partial ones.
 */
#include "wordsearch.h"

#include "content/catalogue.h"
#include "content/contenterror.h"
#include "content/contentpaths.h"
#include "content/storedtext.h"
#include "content/unitselection.h"
#include "content/wordbook.h"
#include "content/wordbookstore.h"

namespace qb
{

namespace
{

// `simplified` trims and collapses runs of white space, then `toCaseFolded` removes case: "  Hello
// World " becomes "hello world".
QString searchKey(const QString &text) { return text.simplified().toCaseFolded(); }

// One character at code point U+2E80 or above anywhere in the text makes the whole text count as
// Chinese.
bool hasChinese(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x2E80)
            return true;
    return false;
}

} // namespace

void WordSearchIndex::build(
    const ContentRoot &root, const QString &edition, const Catalogue &catalogue, const WordBookStore &books)
{
    m_entries.clear();
    m_edition = edition;
    m_built = true;
    for (int t = 0; t < int(catalogue.topNodes.size()); ++t) {
        const auto &volumes = catalogue.topNodes[size_t(t)].children;
        for (int v = 0; v < int(volumes.size()); ++v) {
            // The units' keys, in catalogue order; the book comes with them.
            struct Unit {
                QByteArray key;
                int index;
                int rows = 0;
            };
            QList<Unit> units;
            // The book number of the last unit found is the one used to load the volume's word
            // book.
            int bookNo = 0;
            for (int u = 0; u < int(volumes[size_t(v)].children.size()); ++u)
                if (const auto place = findUnit(catalogue, t, v, u)) {
                    bookNo = place->bookNo;
                    units.append({ unitKey(place->bookNo, place->unitNo).toUtf8(), u });
                }
            if (units.isEmpty())
                continue;
            WordBookDocument doc;
            try {
                doc = books.load(root.wordBook(edition, bookNo));
            } catch (const ContentError &) {
                continue;
            }
            doc.forEachElement([&](int, pugi::xml_node element) {
                // Each element is tested against every unit key of the volume, and `rows` counts,
                // for each unit, the elements it took so far in document order; that count becomes
                // the entry's row.
                for (Unit &unit : units) {
                    if (!belongsToUnit(element.name(), unit.key))
                        continue;
                    Indexed indexed;
                    indexed.entry.english = DecodeStoredText(WordBookDocument::attribute(element, "English"));
                    indexed.entry.chinese = DecodeStoredText(WordBookDocument::attribute(element, "Chinese"));
                    indexed.entry.top = t;
                    indexed.entry.volume = v;
                    indexed.entry.unit = unit.index;
                    indexed.entry.row = unit.rows++;
                    indexed.englishKey = searchKey(indexed.entry.english);
                    indexed.chineseKey = searchKey(indexed.entry.chinese);
                    m_entries.append(std::move(indexed));
                }
            });
        }
    }
}

QList<WordSearchEntry> WordSearchIndex::find(const QString &typed) const
{
    const QString key = searchKey(typed);
    // Empty or all-blank input finds nothing rather than every word.
    if (key.isEmpty())
        return {};
    const bool chinese = hasChinese(key);
    QList<WordSearchEntry> exact;
    QList<WordSearchEntry> partial;
    for (const Indexed &i : m_entries) {
        const QString &text = chinese ? i.chineseKey : i.englishKey;
        // English keys must start with the text, while Chinese keys may contain it anywhere: "app"
        // finds "app" as exact, then "apple" as partial.
        if (text == key)
            exact.append(i.entry);
        else if (chinese ? text.contains(key) : text.startsWith(key))
            partial.append(i.entry);
    }
    return exact + partial;
}

} // namespace qb
