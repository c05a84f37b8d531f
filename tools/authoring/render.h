#pragma once

#include "source.h"

#include <QImage>
#include <QRect>

namespace qb::authoring
{

/// Where one printed item landed on a spread.
struct Placement {
    const Item *item = nullptr; // null: the spread's link back to the contents page
    int nameIndex = -1; // which word of a Words or Labels item
    QRect rect;
};

/// A spread and the units printed on it, in reading order.
struct SpreadPlan {
    QString label;
    struct Part {
        const Unit *unit = nullptr;
        const Spread *spread = nullptr;
        bool unitStart = false;
        bool leftOnly = false; // the next unit begins on the right page
        bool rightOnly = false; // shared: starts on the right page
        QList<Placement> placements;
    };
    QList<Part> parts;
    QImage image;
};

/// Page labels of a volume's units: S pages for starter units, then 2-3, 4-5, ...
QList<SpreadPlan> planVolume(const Volume &volume);

/// Draws every spread of the plan and records where each item went; throws
/// SourceError when a page overflows.
void renderSpreads(QList<SpreadPlan> &plans, const Folder &folder);

struct ContentsEntry {
    QString label;
    QString unitName;
    QString title;
    QRect rect;
};
/// Draws the contents page and fills in the link rectangles.
QImage renderContents(QList<ContentsEntry> &entries, const Folder &folder, const Volume &volume);

/// The edition's card in the edition choice. `borrowedBook` names the
/// edition whose demo book this one shows, as it has none of its own yet;
/// empty for an edition with a book of its own.
QImage renderEditionCard(const QString &label, int position, const QString &borrowedBook = {});
QImage renderWordPicture(const Word &word);

/// Fonts the pictures are drawn with; the CJK font is named explicitly so
/// that Chinese gets simplified-Chinese glyph shapes.
QString textFamily();
QString emojiFamily();

} // namespace qb::authoring
