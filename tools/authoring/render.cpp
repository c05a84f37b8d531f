/*
 * Draws the textbook's images with QPainter: page spreads, the contents page, edition cards and
 * word pictures. planVolume splits a volume's units into SpreadPlans with page labels.
 * renderSpreads then paints each plan and records in each part's placements the rectangle of every
 * item that can be touched. Within a spread, Flow places banners, sentences, cards, labels, tips
 * and illustrations down the left half and then the right half. renderContents likewise writes
 * each ContentsEntry's rect. A layout that does not fit throws SourceError with the unit's file
 * and line.
 */
#include "render.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

namespace qb::authoring
{

QString textFamily() { return u"Noto Sans CJK SC"_s; }

QString emojiFamily() { return u"Noto Color Emoji"_s; }

namespace
{

const QColor unitColours[] = { QColor(0xE8, 0x5D, 0x4A), QColor(0x3C, 0x9D, 0xD0), QColor(0x5B, 0xB3, 0x4A),
    QColor(0xF2, 0xA5, 0x1A), QColor(0x9B, 0x6B, 0xC9), QColor(0x2F, 0xB5, 0xA5), QColor(0xE0, 0x6C, 0xA8),
    QColor(0x7A, 0x8C, 0x2E) };

// std::abs lets a negative index pick a colour too. The palette repeats every eight, so
// colourFor(10) gives the same colour as colourFor(2).
QColor colourFor(int i) { return unitColours[std::abs(i) % std::size(unitColours)]; }

QFont textFont(int pixels, bool bold = false)
{
    QFont f(textFamily());
    f.setPixelSize(pixels);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QFont emojiFont(int pixels)
{
    QFont f(emojiFamily());
    f.setPixelSize(pixels);
    return f;
}

/// Pictures are emoji; plain text such as a numeral is printed on a card instead.
bool isEmoji(const QString &picture)
{
    // Any UTF-16 code unit at or above 0x2000 counts, which also covers surrogate pairs and CJK
    // characters. An empty string or a numeral such as "7" returns false and is printed as text.
    for (QChar c : picture)
        if (c.unicode() >= 0x2000)
            return true;
    return false;
}

void drawEmoji(QPainter &p, const QRect &r, const QString &emoji, int pixels)
{
    p.setFont(emojiFont(pixels));
    p.drawText(r, Qt::AlignCenter, emoji);
}

void initPainter(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
}

// "2-3" gives ["2", "3"] and "S1-S2" gives ["S1", "S2"]. A label without exactly one "-",
// including an empty one, becomes [label, ""], so the right page number is blank.
QStringList pageNumbers(const QString &label)
{
    QStringList parts = label.split(u'-');
    if (parts.size() != 2)
        return { label, QString() };
    return parts;
}

// Paints the plain paper, an 80 px shaded fold centred on the middle, and each page's number in a
// 40 px strip near the bottom of its half.
void paintPaper(QPainter &p, int w, int h, const QString &label)
{
    p.fillRect(0, 0, w, h, QColor(0xFF, 0xFD, 0xF4));
    QLinearGradient fold(w / 2 - 40, 0, w / 2 + 40, 0);
    fold.setColorAt(0, QColor(0xFF, 0xFD, 0xF4));
    fold.setColorAt(0.5, QColor(0xE4, 0xDD, 0xC8));
    fold.setColorAt(1, QColor(0xFF, 0xFD, 0xF4));
    p.fillRect(w / 2 - 40, 0, 80, h, fold);
    const QStringList numbers = pageNumbers(label);
    p.setPen(QColor(0x8A, 0x80, 0x70));
    p.setFont(textFont(22));
    p.drawText(QRect(0, h - 50, w / 2, 40), Qt::AlignCenter, numbers.value(0));
    p.drawText(QRect(w / 2, h - 50, w / 2, 40), Qt::AlignCenter, numbers.value(1));
}

/// Lays items out top to bottom on the left page, then the right page.
class Flow
{
public:
    // The cursor m_y starts at Top on the left page, or on the right page for a part that shares
    // its spread. A leftOnly flow may never move to the right page.
    Flow(QPainter &p, int w, int h, const Unit &unit, bool leftOnly, bool rightOnly)
        : m_p(p)
        , m_w(w)
        , m_h(h)
        , m_unit(unit)
        , m_leftOnly(leftOnly)
        , m_page(rightOnly ? 1 : 0)
    {
        m_y = Top;
    }

    // For page 1 the x origin is w/2. With w = 2000, the right page's left is 1070 and every
    // page's width is 860.
    int left() const { return m_page * m_w / 2 + Margin; }
    int width() const { return m_w / 2 - 2 * Margin; }
    int bottom() const { return m_h - Bottom; }
    int page() const { return m_page; }

    // There is only one move, from left to right. On the right page, or in a left-only flow, the
    // call throws instead, and the message names which case it is.
    void nextPage(int line)
    {
        if (m_page == 1 || m_leftOnly)
            throw SourceError(m_unit.file, line,
                m_leftOnly ? u"the left page is full, and the next unit begins on the right page"_s
                           : u"the page is full: begin a new page before this line"_s);
        m_page = 1;
        m_y = Top;
    }

    /// A block of the given height at the start of a line, moving to the next page if needed.
    QRect block(int height, int line)
    {
        // A block that does not fit moves to the next page once. If it still overflows from Top,
        // it is taller than any page.
        if (m_y + height > bottom())
            nextPage(line);
        if (m_y + height > bottom())
            throw SourceError(m_unit.file, line, u"this item is taller than a page"_s);
        QRect r(left(), m_y, width(), height);
        m_y += height;
        return r;
    }

    void gap(int pixels) { m_y += pixels; }

    /// Boxes placed side by side, wrapping into rows.
    QList<QRect> row(const QList<QSize> &sizes, int spacing, int line)
    {
        QList<QRect> out;
        int x = left();
        int rowHeight = 0;
        for (const QSize &s : sizes) {
            // The "x > left()" test keeps a box wider than the page on a row of its own rather
            // than wrapping forever. With a width of 860, 140 px cards and spacing 18, five fit
            // per row: the sixth would end at 930.
            if (x + s.width() > left() + width() && x > left()) {
                m_y += rowHeight + spacing;
                x = left();
                rowHeight = 0;
            }
            // A box that would pass the bottom moves to the next page and starts a new row there.
            // Rectangles already handed out stay on the earlier page.
            if (m_y + s.height() > bottom()) {
                nextPage(line);
                x = left();
                rowHeight = 0;
            }
            out.append(QRect(QPoint(x, m_y), s));
            x += s.width() + spacing;
            rowHeight = std::max(rowHeight, s.height());
        }
        // Only the last row's height is added here, since earlier rows advanced m_y when they
        // wrapped.
        m_y += rowHeight;
        return out;
    }

    QPainter &painter() { return m_p; }

    // Margin is also used by renderContents, so the contents page lines up with the spreads.
    static constexpr int Margin = 70;
    static constexpr int Top = 56;
    static constexpr int Bottom = 80;

private:
    QPainter &m_p;
    int m_w, m_h;
    const Unit &m_unit;
    bool m_leftOnly;
    int m_page;
    int m_y;
};

void drawBanner(Flow &flow, const Unit &unit, const QColor &colour, int line)
{
    QPainter &p = flow.painter();
    const QRect r = flow.block(100, line);
    QPainterPath path;
    path.addRoundedRect(r, 24, 24);
    p.fillPath(path, colour);
    p.setPen(Qt::white);
    const QString text = unit.title.isEmpty() ? unit.name : unit.name + u"  "_s + unit.title;
    const QRect textRect = r.adjusted(30, 0, -120, 0);
    // The title shrinks in 2 px steps from 44 until it fits between 30 px on the left and 120 px
    // kept on the right for the picture. At 20 px it is drawn as it is, even if still too wide.
    int size = 44;
    while (size > 20 && QFontMetrics(textFont(size, true)).horizontalAdvance(text) > textRect.width())
        size -= 2;
    p.setFont(textFont(size, true));
    p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, text);
    if (!unit.picture.isEmpty())
        drawEmoji(p, QRect(r.right() - 110, r.top(), 100, r.height()), unit.picture, 64);
    flow.gap(24);
}

void drawIllustration(Flow &flow, const QStringList &emoji, const QColor &colour, int line)
{
    QPainter &p = flow.painter();
    const QRect r = flow.block(220, line);
    QPainterPath path;
    path.addRoundedRect(r, 28, 28);
    QLinearGradient sky(0, r.top(), 0, r.bottom());
    sky.setColorAt(0, QColor(0xCF, 0xEB, 0xFF));
    sky.setColorAt(0.7, QColor(0xF2, 0xFA, 0xFF));
    sky.setColorAt(0.71, QColor(0xB9, 0xE2, 0x8C));
    sky.setColorAt(1, QColor(0x8F, 0xCB, 0x63));
    p.fillPath(path, sky);
    p.setPen(QPen(colour, 4));
    p.drawPath(path);
    const int n = int(emoji.size());
    // std::max(1, n) avoids dividing by zero. An empty list still takes the 220 px block but draws
    // no emoji. Each emoji is at most 130 px and leaves 20 px in its cell.
    const int cell = r.width() / std::max(1, n);
    for (int i = 0; i < n; ++i)
        drawEmoji(p, QRect(r.left() + i * cell, r.top() + 10, cell, r.height() - 20), emoji[i],
            std::min(130, cell - 20));
    flow.gap(24);
}

QRect drawSentence(Flow &flow, const Item &item, const QColor &colour)
{
    QPainter &p = flow.painter();
    const QFont font = textFont(item.heading ? 40 : 36, item.heading);
    const QString text = item.heading ? u"★ "_s + item.english : item.english;
    const int indent = item.note.isEmpty() ? 0 : 30;
    QFontMetrics fm(font);
    // The wrapped height is measured in a 10000 px tall box at the text width, and the block
    // reserves that height plus 12 px. The 30 px indent makes room for the note marker.
    const QRect need
        = fm.boundingRect(QRect(0, 0, flow.width() - indent - 16, 10000), Qt::TextWordWrap, text);
    const QRect block = flow.block(need.height() + 12, item.line);
    const QRect textRect(
        block.left() + indent + 8, block.top() + 6, flow.width() - indent - 16, need.height());
    p.setFont(font);
    p.setPen(item.heading ? colour.darker(130) : QColor(0x30, 0x30, 0x38));
    QRect drawn;
    p.drawText(textRect, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text, &drawn);
    if (!item.note.isEmpty()) {
        // A note marker in the margin, so the child sees there is more to learn here.
        p.setBrush(QColor(0xF2, 0xA5, 0x1A));
        p.setPen(Qt::NoPen);
        // The marker is centred on the first line of text: the drawn top plus half a line height.
        p.drawEllipse(QPoint(block.left() + 12, drawn.top() + fm.height() / 2), 9, 9);
        p.setBrush(Qt::NoBrush);
    }
    flow.gap(item.heading ? 16 : 10);
    // The returned rectangle is the drawn text grown by 6 px across and 4 px down and up, and it
    // becomes the sentence's placement.
    return drawn.adjusted(-6, -4, 6, 4);
}

// Returns the first word whose english matches exactly, case included, or nullptr when there is
// none.
const Word *findWord(const Unit &unit, const QString &english)
{
    for (const auto &w : unit.words)
        if (w.english == english)
            return &w;
    return nullptr;
}

QList<QRect> drawWordCards(Flow &flow, const Unit &unit, const Item &item, const QColor &colour)
{
    QPainter &p = flow.painter();
    QList<QSize> sizes;
    const QFont font = textFont(24, true);
    QFontMetrics fm(font);
    for (const QString &name : item.names)
        sizes.append(QSize(std::max(140, fm.horizontalAdvance(name) + 30), 170));
    flow.gap(6);
    const QList<QRect> rects = flow.row(sizes, 18, item.line);
    for (int i = 0; i < rects.size(); ++i) {
        const QRect r = rects[i];
        QPainterPath path;
        path.addRoundedRect(r, 18, 18);
        p.fillPath(path, Qt::white);
        p.setPen(QPen(colour, 4));
        p.drawPath(path);
        // An emoji picture is drawn as is. Other picture text is printed large. A name with no
        // word, or a word with no picture, shows its first character.
        const Word *w = findWord(unit, item.names[i]);
        const QString picture = w ? w->picture : QString();
        if (isEmoji(picture)) {
            drawEmoji(p, QRect(r.left(), r.top() + 8, r.width(), 110), picture, 84);
        } else {
            p.setFont(textFont(64, true));
            p.setPen(colour);
            p.drawText(QRect(r.left(), r.top() + 8, r.width(), 110), Qt::AlignCenter,
                picture.isEmpty() ? item.names[i].left(1) : picture);
        }
        p.setFont(font);
        p.setPen(QColor(0x30, 0x30, 0x38));
        p.drawText(QRect(r.left(), r.bottom() - 52, r.width(), 44), Qt::AlignCenter, item.names[i]);
    }
    flow.gap(20);
    return rects;
}

QList<QRect> drawLabels(Flow &flow, const Item &item, const QColor &colour)
{
    QPainter &p = flow.painter();
    // Crowded pages get small chips so that hundreds still fit.
    const bool small = item.names.size() > 40;
    const QFont font = textFont(small ? 14 : 26, !small);
    QFontMetrics fm(font);
    QList<QSize> sizes;
    for (const QString &name : item.names)
        sizes.append(QSize(fm.horizontalAdvance(name) + (small ? 10 : 32), fm.height() + (small ? 4 : 14)));
    flow.gap(4);
    const QList<QRect> rects = flow.row(sizes, small ? 4 : 14, item.line);
    p.setFont(font);
    for (int i = 0; i < rects.size(); ++i) {
        QPainterPath path;
        path.addRoundedRect(rects[i], small ? 4 : 16, small ? 4 : 16);
        p.fillPath(path, colour.lighter(170));
        p.setPen(colour.darker(150));
        p.drawText(rects[i], Qt::AlignCenter, item.names[i]);
    }
    flow.gap(18);
    return rects;
}

QRect drawTip(Flow &flow, const Item &item)
{
    QPainter &p = flow.painter();
    const QFont font = textFont(28, true);
    QFontMetrics fm(font);
    // The tip is as wide as its title plus 110 px for the bulb and padding, but never wider than
    // the page. It takes a 64 px block for a 56 px box, so 8 px stay free below it.
    const int w = std::min(flow.width(), fm.horizontalAdvance(item.title) + 110);
    const QRect block = flow.block(64, item.line);
    const QRect r(block.left(), block.top(), w, 56);
    QPainterPath path;
    path.addRoundedRect(r, 16, 16);
    p.fillPath(path, QColor(0xFF, 0xF1, 0xB8));
    p.setPen(QPen(QColor(0xE0, 0xA8, 0x00), 3));
    p.drawPath(path);
    drawEmoji(p, QRect(r.left() + 8, r.top(), 48, r.height()), u"💡"_s, 32);
    p.setFont(font);
    p.setPen(QColor(0x7A, 0x55, 0x00));
    p.drawText(r.adjusted(62, 0, -10, 0), Qt::AlignVCenter | Qt::AlignLeft, item.title);
    flow.gap(16);
    return r;
}

QRect drawContentsLink(QPainter &p, int page, int w, int h)
{
    // The link sits at a fixed place 40 px inside the given half, 62 px above the bottom. It does
    // not depend on the flow cursor and lies below the flow's bottom() limit.
    const QRect r(page * w / 2 + 40, h - 62, 120, 46);
    QPainterPath path;
    path.addRoundedRect(r, 23, 23);
    p.fillPath(path, QColor(0x3C, 0x9D, 0xD0));
    p.setPen(Qt::white);
    p.setFont(textFont(24, true));
    p.drawText(r, Qt::AlignCenter, u"目录"_s);
    return r;
}

} // namespace

// Non-starter spreads are numbered in pairs from 2 ("2-3", "4-5") and starter units from S1
// ("S1-S2"). A shared spread joins the previous plan as a right-only part, marks the part before
// it left-only, and uses no page numbers. The first spread of a volume must therefore not be
// shared, since plans.last() needs a plan. For example, a starter unit A, a unit B whose second
// spread is shared, and a unit C give "S1-S2" [A], "2-3" [B first spread, B second spread] and
// "4-5" [C].
QList<SpreadPlan> planVolume(const Volume &volume)
{
    QList<SpreadPlan> plans;
    int starterPage = 1;
    int page = 2;
    for (const Unit &unit : volume.units) {
        for (int s = 0; s < unit.spreads.size(); ++s) {
            const Spread &spread = unit.spreads[s];
            // Only a unit's first spread is marked to start the unit, so only it gets a banner.
            SpreadPlan::Part part { &unit, &spread, s == 0, false, false, {} };
            if (spread.shared) {
                part.rightOnly = true;
                plans.last().parts.last().leftOnly = true;
                plans.last().parts.append(part);
                continue;
            }
            SpreadPlan plan;
            if (unit.starter) {
                plan.label = u"S%1-S%2"_s.arg(starterPage).arg(starterPage + 1);
                starterPage += 2;
            } else {
                plan.label = u"%1-%2"_s.arg(page).arg(page + 1);
                page += 2;
            }
            plan.parts.append(part);
            plans.append(plan);
        }
    }
    return plans;
}

void renderSpreads(QList<SpreadPlan> &plans, const Folder &folder)
{
    const int w = folder.width;
    const int h = folder.height;
    for (SpreadPlan &plan : plans) {
        // Each plan gets a new opaque image the size of the folder's pages, and its painter ends
        // when the pass ends.
        plan.image = QImage(w, h, QImage::Format_RGB32);
        QPainter p(&plan.image);
        initPainter(p);
        paintPaper(p, w, h, plan.label);
        for (auto &part : plan.parts) {
            const Unit &unit = *part.unit;
            // The colour index is the index of the first plan that opens with this unit, so every
            // spread of a unit shares one colour. In the planVolume example, C gets index 2. The
            // value is 0 if the unit never opens a plan.
            const int unitIndex = [&] {
                for (int i = 0; i < plans.size(); ++i)
                    if (plans[i].parts.first().unit == &unit)
                        return i;
                return 0;
            }();
            const QColor colour = colourFor(unitIndex);
            Flow flow(p, w, h, unit, part.leftOnly, part.rightOnly);
            if (part.unitStart)
                drawBanner(flow, unit, colour, part.spread->line);
            // The link back to the contents page sits under the page where the part begins.
            part.placements.append({ nullptr, -1, drawContentsLink(p, flow.page(), w, h) });
            for (const Item &item : part.spread->items) {
                switch (item.kind) {
                case Item::Sentence:
                    part.placements.append({ &item, -1, drawSentence(flow, item, colour) });
                    break;
                case Item::Words: {
                    const QList<QRect> rects = drawWordCards(flow, unit, item, colour);
                    // Card and label placements carry their index into item.names. Sentences and
                    // tips use -1, and pictures add no placement.
                    for (int i = 0; i < rects.size(); ++i)
                        part.placements.append({ &item, i, rects[i] });
                    break;
                }
                case Item::Labels: {
                    const QList<QRect> rects = drawLabels(flow, item, colour);
                    for (int i = 0; i < rects.size(); ++i)
                        part.placements.append({ &item, i, rects[i] });
                    break;
                }
                case Item::Tip:
                    part.placements.append({ &item, -1, drawTip(flow, item) });
                    break;
                case Item::Picture:
                    drawIllustration(flow, item.names, colour, item.line);
                    break;
                case Item::RightPage:
                    // Moves on to the right page, and throws if the flow is already there or is
                    // left-only.
                    flow.nextPage(item.line);
                    break;
                }
            }
        }
    }
}

QImage renderContents(QList<ContentsEntry> &entries, const Folder &folder, const Volume &volume)
{
    const int w = folder.width;
    const int h = folder.height;
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    initPainter(p);
    paintPaper(p, w, h, QString());
    const int margin = Flow::Margin;
    QRect title(margin, 50, w / 2 - 2 * margin, 110);
    QPainterPath path;
    path.addRoundedRect(title, 30, 30);
    p.fillPath(path, QColor(0x3C, 0x9D, 0xD0));
    p.setPen(Qt::white);
    p.setFont(textFont(50, true));
    p.drawText(title, Qt::AlignCenter, u"目录  Contents"_s);
    p.setPen(QColor(0x50, 0x48, 0x40));
    p.setFont(textFont(28));
    p.drawText(QRect(w / 2 + margin, 60, w / 2 - 2 * margin, 100), Qt::AlignCenter,
        folder.title + u"\n"_s + volume.name);
    // The facing page shows the volume's unit pictures, like a cover.
    QStringList pictures;
    for (const Unit &u : volume.units)
        if (!u.picture.isEmpty())
            pictures.append(u.picture);
    // Up to nine pictures are drawn in a three-column grid on the right half, with rows 240 px
    // apart starting at y = 220.
    for (int i = 0; i < pictures.size() && i < 9; ++i)
        drawEmoji(p,
            QRect(w / 2 + margin + (i % 3) * (w / 2 - 2 * margin) / 3, 220 + (i / 3) * 240,
                (w / 2 - 2 * margin) / 3, 220),
            pictures[i], 150);
    // With no entries, the right half shows a notice and the image is returned with no entry rect
    // set.
    if (entries.isEmpty()) {
        p.setFont(textFont(40, true));
        p.drawText(QRect(w / 2, 0, w / 2, h), Qt::AlignCenter, u"本册内容即将推出"_s);
        drawEmoji(p, QRect(w / 2, h / 2 + 60, w / 2, 200), u"📚"_s, 120);
        return image;
    }
    const int rowHeight = 64;
    // Rows are 64 px, starting at y = 200, with 80 px kept at the bottom. With h = 1200 that gives
    // 14 rows per page: entries 0 to 13 go left, 14 to 27 go right, and a 29th throws.
    const int perPage = (h - 220 - 80) / rowHeight;
    for (int i = 0; i < entries.size(); ++i) {
        const int page = i < perPage ? 0 : 1;
        const int row = page == 0 ? i : i - perPage;
        if (row >= perPage)
            throw SourceError(volume.name, 0, u"too many units for the contents page"_s);
        ContentsEntry &e = entries[i];
        const QRect r(page * w / 2 + margin, 200 + row * rowHeight, w / 2 - 2 * margin, rowHeight - 12);
        QPainterPath chip;
        chip.addRoundedRect(r, 14, 14);
        p.fillPath(chip, colourFor(i).lighter(175));
        p.setPen(colourFor(i).darker(140));
        p.setFont(textFont(30, true));
        p.drawText(r.adjusted(24, 0, -90, 0), Qt::AlignVCenter | Qt::AlignLeft,
            e.title.isEmpty() ? e.unitName : e.unitName + u"  "_s + e.title);
        p.setFont(textFont(28));
        p.drawText(
            r.adjusted(0, 0, -24, 0), Qt::AlignVCenter | Qt::AlignRight, pageNumbers(e.label).value(0));
        // The rect is written back into the caller's entry, so each row's area is known after
        // drawing.
        e.rect = r;
    }
    return image;
}

QImage renderEditionCard(const QString &label, int position, const QString &borrowedBook)
{
    QImage image(411, 269, QImage::Format_RGB32);
    QPainter p(&image);
    initPainter(p);
    // The position picks the background colour (cycling every eight) and the picture (cycling
    // every ten).
    const QColor colour = colourFor(position);
    QLinearGradient bg(0, 0, 0, 269);
    bg.setColorAt(0, colour.lighter(150));
    bg.setColorAt(1, colour);
    p.fillRect(image.rect(), bg);
    QPainterPath book;
    book.addRoundedRect(QRect(24, 24, 363, 221), 20, 20);
    p.fillPath(book, QColor(255, 255, 255, 235));
    static const QString pictures[]
        = { u"🍎"_s, u"🐼"_s, u"🚀"_s, u"🌈"_s, u"🐠"_s, u"🌻"_s, u"🦊"_s, u"🎈"_s, u"🐝"_s, u"⭐"_s };
    drawEmoji(p, QRect(24, 34, 363, 100), pictures[position % 10], 72);
    p.setPen(colour.darker(160));
    // Labels longer than 12 characters use 20 px text instead of 24 px.
    p.setFont(textFont(label.size() > 12 ? 20 : 24, true));
    p.drawText(QRect(34, 136, 343, 50), Qt::AlignCenter, label);
    if (borrowedBook.isEmpty()) {
        p.setFont(textFont(18));
        p.setPen(QColor(0x60, 0x60, 0x60));
        p.drawText(QRect(34, 186, 343, 40), Qt::AlignCenter, u"小学英语 · 示范教材"_s);
        return image;
    }
    // No book of its own yet: say plainly whose demo book it shows.
    const QRect note(40, 184, 331, 52);
    QPainterPath box;
    box.addRoundedRect(note, 10, 10);
    p.fillPath(box, QColor(0xFF, 0xF3, 0xCD));
    p.setPen(QColor(0x8A, 0x5A, 0x00));
    p.setFont(textFont(14, true));
    p.drawText(note, Qt::AlignCenter | Qt::TextWordWrap,
        u"本版暂无示范教材\n显示的是%1的示范教材"_s.arg(borrowedBook));
    return image;
}

QImage renderWordPicture(const Word &word)
{
    QImage image(256, 256, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    initPainter(p);
    // An emoji picture fills the whole 256 px transparent image with nothing else.
    if (isEmoji(word.picture)) {
        drawEmoji(p, image.rect(), word.picture, 200);
        return image;
    }
    // No emoji for the word: a bright card with its picture text (or first letter) and the word.
    int sum = 0;
    for (QChar c : word.english)
        sum += c.unicode();
    const QColor colour = colourFor(sum);
    QPainterPath path;
    path.addRoundedRect(QRect(8, 8, 240, 240), 40, 40);
    p.fillPath(path, colour);
    // Glyphs above 64 px are drawn from outlines whose rounding can change
    // within a process; draw the letter small and enlarge it, so every build
    // gives the same bytes.
    QImage letter(120, 90, QImage::Format_ARGB32_Premultiplied);
    letter.fill(Qt::transparent);
    {
        QPainter lp(&letter);
        initPainter(lp);
        lp.setPen(Qt::white);
        lp.setFont(textFont(60, true));
        lp.drawText(letter.rect(), Qt::AlignCenter,
            word.picture.isEmpty() ? word.english.left(1).toUpper() : word.picture);
    }
    // The 120 x 90 letter image is scaled by two into 240 x 180.
    p.drawImage(QRect(8, 0, 240, 180), letter);
    p.setPen(Qt::white);
    // Words longer than 8 characters use 28 px text instead of 40 px.
    p.setFont(textFont(word.english.size() > 8 ? 28 : 40, true));
    p.drawText(QRect(8, 160, 240, 80), Qt::AlignCenter, word.english);
    return image;
}

} // namespace qb::authoring
