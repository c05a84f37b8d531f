/*
 * Draws the spread's page picture on black, with a red frame around the region under the pointer,
 * and turns pointer moves, presses and releases into pointing, clicks and drags. A mouse move
 * looks up the region under the pointer in PageModel; a change of region goes through pointAt or
 * pointAway, which set the frame fields that paintEvent reads and show or hide the one label
 * lblTrans_chinese as a note box, a translation box or an explanation prompt. A release on the
 * region of its press runs clickRegion, which emits linkClicked, plays through SentencePlayback or
 * opens the explanation panel. The hint size only sets that label's font, which the box sizing
 * then reads.
 */
#include "spreadview.h"

#include "content/lrcfile.h"
#include "reading/explanationpanel.h"
#include "reading/hintgeometry.h"
#include "reading/pagemodel.h"
#include "reading/sentenceplayback.h"
#include "session/dialogs.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace qb
{

namespace
{

// Bounds of m_hintSize in points; hintFontLarger and hintFontSmaller stop at them and show a
// message instead.
constexpr int MaxHintSize = 60;
constexpr int MinHintSize = 6;
// Background of note boxes and of the explanation prompt, both with white text.
const QColor Teal(0x00, 0x80, 0x80);
// The translation box's dark red.
const QColor TranslationBackground(191, 0, 0);
// Room between a hint box's edge and its text.
constexpr int BoxPadding = 6;

/// `box` moved onto `area` where it would stand out of it, as far as it fits.
QRect keptOn(QRect box, const QRect &area)
{
    // Clamps the left edge into [area.left, area.right + 1 - width]; QRect::right() is left +
    // width - 1, so right + 1 is the outer edge. Example: area 0..999, box 200 wide at x 900 gives
    // min(900, 800) = 800. A box wider than the area gets the outer max and is pinned to its left
    // edge.
    box.moveLeft(std::max(area.left(), std::min(box.left(), area.right() + 1 - box.width())));
    // The same on the vertical axis; a box taller than the area is pinned to its top.
    box.moveTop(std::max(area.top(), std::min(box.top(), area.bottom() + 1 - box.height())));
    return box;
}

} // namespace

SpreadView::SpreadView(
    PageModel &model, SentencePlayback &playback, Dialogs &dialogs, int defaultHintSize, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_playback(playback)
    , m_dialogs(dialogs)
    , m_defaultHintSize(defaultHintSize)
    , m_hintSize(defaultHintSize)
{
    setObjectName(u"imgshow"_s);
    // Tracking makes mouseMoveEvent run with no button down, and that is what drives pointing.
    setMouseTracking(true);
    setCursor(Qt::ArrowCursor);

    // The translation is measured as the CJK text face lays it out, one line
    // per line break, before the box is sized.
    m_measureFont = QFont(u"Noto Sans CJK SC"_s);
    // This pixel size is also the divisor in showTranslation's width scaling.
    m_measureFont.setPixelSize(20);

    lblTrans_chinese = new QLabel(this);
    lblTrans_chinese->setObjectName(u"lblTrans_chinese"_s);
    lblTrans_chinese->setAlignment(Qt::AlignCenter);
    lblTrans_chinese->setWordWrap(true);
    lblTrans_chinese->setMargin(BoxPadding);
    lblTrans_chinese->setAutoFillBackground(true);
    // The box lies over the picture; letting mouse events pass through keeps moves and clicks on
    // it going to this widget's region hit test.
    lblTrans_chinese->setAttribute(Qt::WA_TransparentForMouseEvents);
    lblTrans_chinese->hide();
    // Needs the label to exist; it sets m_hintSize as the label's point size.
    applyHintFont();

    pnl_info = new ExplanationPanel(this);
}

QSize SpreadView::measureText(const QString &text) const
{
    // With an empty rectangle and no wrap flag the text breaks only at its line breaks, so the
    // size is the widest line by the line count.
    return QFontMetrics(m_measureFont).boundingRect(QRect(), Qt::AlignLeft | Qt::AlignTop, text).size();
}

void SpreadView::spreadLoaded(QSize viewSize, int footer)
{
    pnl_info->hide();
    pointAway();
    const QRect picture = m_model.pictureRect();
    // The view is at least the viewport and big enough for the picture's right and bottom edges
    // plus the footer. Example: view 800x600, picture at (10,20) sized 1000x700, footer 40 gives
    // 1010x760.
    resize(std::max(viewSize.width(), picture.left() + picture.width()),
        std::max(viewSize.height(), picture.top() + picture.height() + footer));
    update();
}

void SpreadView::pointAt(int number)
{
    // An unknown number clears the pointing, so no stale frame stays up.
    const Region *region = m_model.region(number);
    if (!region) {
        pointAway();
        return;
    }
    m_pointed = number;
    // Called while m_frameRect still holds the old frame, this repaints its strip and so erases
    // it; the call at the end paints the new one.
    updateFrame();
    m_frameRect = region->bounds;
    m_frameVisible = true;
    m_frameDotted = false;
    m_frameRounded = true;
    // Each style shows its own box only when it has something to show; PlainFrame, None and a note
    // without a box keep just the frame.
    hideBox();
    switch (region->style) {
    case PointingStyle::NoteBox:
        // An empty least size means the note has no box; the region still gets its frame.
        if (const QSize least = noteBoxMinimum(region->note); !least.isEmpty()) {
            // The box grows to hold the whole note, up to half the spread wide.
            const QString text = withLineBreaks(region->note);
            const QSize size = grownBoxSize(least, text, lblTrans_chinese->font(), BoxPadding,
                std::max(least.width(), m_model.pictureRect().width() / 2));
            const QRect picture = m_model.pictureRect();
            // The box is placed at the region, moved off the other regions, and only then kept on
            // the picture, so the last step wins when the two disagree.
            showBox(keptOn(clearOfNeighbours(noteBoxAt(region->bounds, size), region->bounds,
                               otherRegions(number), picture, false),
                        picture),
                text, Qt::white, Teal);
        }
        break;
    case PointingStyle::TranslationBox:
        // Translation regions get a square dotted frame; their box appears only while the
        // translation switch is on.
        m_frameDotted = true;
        m_frameRounded = false;
        if (m_translationOn)
            showTranslation(*region);
        break;
    case PointingStyle::ExplanationPrompt: {
        // The prompt grows with the hint font, so that it is never cut.
        const QString prompt = u"点击查看解读"_s;
        const QRect picture = m_model.pictureRect();
        const QSize size = grownBoxSize(ExplanationPromptSize, prompt, lblTrans_chinese->font(), BoxPadding,
            std::max(ExplanationPromptSize.width(), picture.width()));
        showBox(keptOn(explanationPromptRect(region->bounds, size), picture), prompt, Qt::white, Teal);
        break;
    }
    case PointingStyle::PlainFrame:
    case PointingStyle::None:
        break;
    }
    updateFrame();
}

void SpreadView::pointAway()
{
    m_pointed = 0;
    // The old strip is repainted only if a frame was drawn, and before the flag is cleared while
    // m_frameRect still marks it.
    if (m_frameVisible)
        updateFrame();
    m_frameVisible = false;
    hideBox();
}

void SpreadView::updateFrame()
{
    // Only the frame's own strip is painted again: at a deep zoom a full
    // repaint enlarges the whole visible page on every pointer move.
    update(m_frameRect.adjusted(-3, -3, 3, 3));
}

void SpreadView::showTranslation(const Region &region)
{
    // A region with no note keeps its dotted frame and shows no box.
    if (region.note.isEmpty())
        return;
    const QString text = withLineBreaks(region.note);
    const QRect picture = m_model.pictureRect();
    const QSize least = translationBoxSize(measureText(text), picture.width());
    // The least size is laid out for the measuring face; a larger hint font
    // widens the box alike, so that the text keeps its lines rather than
    // standing one character a line in a box taller than the spread.
    const int hintPixels = QFontInfo(lblTrans_chinese->font()).pixelSize();
    // Example: least width 300, hint font 30 px against the measuring 20 px gives 300 * 30 / 20 =
    // 450; on a picture 400 wide the cap makes it 400. A hint font smaller than 20 px keeps 300,
    // and the cap never goes below the least width.
    const int widest
        = std::min(std::max(least.width(), least.width() * hintPixels / m_measureFont.pixelSize()),
            std::max(least.width(), picture.width()));
    const QSize size = grownBoxSize(least, text, lblTrans_chinese->font(), BoxPadding, widest);
    const QRect box = clearOfNeighbours(translationBoxAt(region.bounds, size, picture), region.bounds,
        otherRegions(region.number), picture, true);
    showBox(keptOn(box, picture), text, Qt::yellow, TranslationBackground);
}

void SpreadView::showBox(
    const QRect &bounds, const QString &text, const QColor &textColour, const QColor &background)
{
    // The palette is copied and edited, so the label's other colour roles stay; the Window colour
    // shows because the constructor turned on background filling.
    QPalette palette = lblTrans_chinese->palette();
    palette.setColor(QPalette::WindowText, textColour);
    palette.setColor(QPalette::Window, background);
    lblTrans_chinese->setPalette(palette);
    lblTrans_chinese->setText(text);
    lblTrans_chinese->setGeometry(bounds);
    lblTrans_chinese->show();
    // Raising puts the box above sibling widgets such as the explanation panel, which is created
    // after it.
    lblTrans_chinese->raise();
}

void SpreadView::hideBox() { lblTrans_chinese->hide(); }

QList<QRect> SpreadView::otherRegions(int number) const
{
    QList<QRect> out;
    // Regions are left out by number, so the pointed region's own bounds never push its box away.
    for (const Region &region : m_model.regions())
        if (region.number != number)
            out.append(region.bounds);
    return out;
}

void SpreadView::clickRegion(int number)
{
    const Region *region = m_model.region(number);
    if (!region)
        return;
    switch (region->action) {
    case ClickAction::GoToPage:
        // The region's value and note go out as the link's target and unit.
        Q_EMIT linkClicked(region->value, region->note);
        break;
    case ClickAction::PlaySentence:
        playSentence(*region);
        break;
    case ClickAction::PlayWord:
        m_playback.playWord(m_model.wordSoundFor(*region));
        break;
    case ClickAction::ShowExplanation:
        // An explanation region with an empty value does nothing; the panel is placed from the
        // region's bounds and the picture height.
        if (!region->value.isEmpty())
            pnl_info->showExplanation(
                region->value, explanationPanelRect(region->bounds, m_model.pictureSize().height()));
        break;
    case ClickAction::None:
        break;
    }
}

void SpreadView::playSentence(const Region &region)
{
    // The region's value holds the time pair as text; when it can't be read, nothing plays.
    const std::optional<TimePair> times = readTimePair(region.value);
    if (!times)
        return;
    m_playback.playSentence(m_model.recordingFor(region), *times);
}

bool SpreadView::toggleTranslation()
{
    m_translationOn = !m_translationOn;
    return m_translationOn;
}

void SpreadView::hintFontLarger()
{
    if (m_hintSize < MaxHintSize) {
        ++m_hintSize;
        applyHintFont();
    } else {
        // At the limit the size is left as it is and only the message is shown.
        m_dialogs.information(
            window(), u"字体大小说明！"_s, u"您调的字体大小已经非常大了。\r\r不能再大了噢！"_s);
    }
}

void SpreadView::hintFontSmaller()
{
    if (m_hintSize > MinHintSize) {
        --m_hintSize;
        applyHintFont();
    } else {
        m_dialogs.information(
            window(), u"字体大小说明！"_s, u"当前提示的字体大小已经非常小了。\r\r不能再小了噢！"_s);
    }
}

void SpreadView::hintFontDefault()
{
    // No bounds check here, so the default size from the constructor is taken as given.
    m_hintSize = m_defaultHintSize;
    applyHintFont();
}

void SpreadView::applyHintFont()
{
    QFont font = lblTrans_chinese->font();
    // The size is set in points; showTranslation reads it back in pixels through QFontInfo.
    font.setPointSize(m_hintSize);
    lblTrans_chinese->setFont(font);
}

void SpreadView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Black covers all of the view outside the picture, the footer included.
    painter.fillRect(rect(), Qt::black);
    const QImage &picture = m_model.picture();
    const QRect target = m_model.pictureRect();
    if (!picture.isNull() && !target.isEmpty()) {
        // Smooth scaling only when the picture is drawn at a size other than its own.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, picture.size() != target.size());
        painter.drawImage(target, picture);
    }
    if (m_frameVisible) {
        QPen pen(Qt::red, 3, m_frameDotted ? Qt::DotLine : Qt::SolidLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // Only rounded frames are antialiased; the dotted square frame is drawn sharp.
        painter.setRenderHint(QPainter::Antialiasing, m_frameRounded);
        // Inset by half the 3-pixel pen, so the stroke stays inside m_frameRect and inside the
        // strip that updateFrame repaints.
        const QRectF frame = QRectF(m_frameRect).adjusted(1.5, 1.5, -1.5, -1.5);
        if (m_frameRounded)
            painter.drawRoundedRect(frame, 8, 8);
        else
            painter.drawRect(frame);
    }
}

void SpreadView::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (m_dragging && (event->buttons() & Qt::LeftButton)) {
        // The delta is taken from the press point, not from the last move, and pointing is skipped
        // while dragging.
        Q_EMIT dragged(pos - m_dragStart);
        return;
    }
    const Region *region = m_model.regionAt(pos);
    const int number = region ? region->number : 0;
    // A move within the same region repaints nothing; only the cursor is set again.
    if (number != m_pointed) {
        if (number)
            pointAt(number);
        else
            pointAway();
    }
    setCursor(number ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void SpreadView::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    const Region *region = m_model.regionAt(pos);
    m_pressed = region ? region->number : 0;
    // A drag starts only on the picture outside every region, and only while dragging is enabled.
    m_dragging = !region && m_dragEnabled && m_model.pictureRect().contains(pos);
    if (m_dragging)
        m_dragStart = pos;
}

void SpreadView::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragging = false;
    // Any release ends a drag; only the left button goes on to click.
    if (event->button() != Qt::LeftButton)
        return;
    const Region *region = m_model.regionAt(event->position().toPoint());
    const int number = region ? region->number : 0;
    // A release outside every region hides the explanation panel; a release on a region other than
    // the pressed one does nothing.
    if (number == 0) {
        pnl_info->hide();
    } else if (number == m_pressed) {
        clickRegion(number);
    }
    m_pressed = 0;
}

void SpreadView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // This override does not pass the event on to mousePressEvent, so m_pressed stays 0 after the
    // first release, and the second release of a double-click on a region runs no second click.
    if (!m_model.regionAt(event->position().toPoint()))
        m_playback.togglePause();
}

// Leaving the view clears the frame and the box.
void SpreadView::leaveEvent(QEvent *) { pointAway(); }

} // namespace qb
