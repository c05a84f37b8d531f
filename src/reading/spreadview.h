#pragma once

#include "content/spread.h"

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QWidget>

class QLabel;

namespace qb
{

class Dialogs;
class ExplanationPanel;
class PageModel;
class SentencePlayback;

/// The spread as the child touches it: the page picture with its regions
/// hit-tested over it (the last built on top), the frame and hint box of the
/// region under the pointer, and what a click on a region does.
class SpreadView : public QWidget
{
    Q_OBJECT
public:
    SpreadView(PageModel &model, SentencePlayback &playback, Dialogs &dialogs, int defaultHintSize,
        QWidget *parent = nullptr);

    /// After the model loaded a spread: no region is pointed at, the
    /// explanation panel is hidden, and the view takes the picture's size,
    /// with `footer` pixels below it so that its foot can be scrolled above
    /// the window's bottom bar.
    void spreadLoaded(QSize viewSize, int footer = 0);

    /// The pointer enters or leaves region `number` (as a mouse move does).
    void pointAt(int number);
    void pointAway();
    /// A click on region `number`; links are reported by linkClicked.
    void clickRegion(int number);

    /// `ntrans`: flips the translation switch; returns the new state.
    bool toggleTranslation();
    bool translationOn() const { return m_translationOn; }
    /// `N14`, `N1`, `N15`: the hint font size, with the limit messages.
    void hintFontLarger();
    void hintFontSmaller();
    void hintFontDefault();
    int hintFontSize() const { return m_hintSize; }
    int defaultHintSize() const { return m_defaultHintSize; }

    /// While a scroll bar is shown a press on the picture lets it be dragged.
    void setDragEnabled(bool enabled) { m_dragEnabled = enabled; }

    // The display parts, for the window and for tests.
    bool frameVisible() const { return m_frameVisible; }
    QRect frameRect() const { return m_frameRect; }
    bool frameDotted() const { return m_frameDotted; }
    bool frameRounded() const { return m_frameRounded; }
    int pointedRegion() const { return m_pointed; }
    /// The box text `lblTrans_chinese` over its background `shpTrans`.
    QLabel *lblTrans_chinese;
    /// The measuring label: the box text laid out at one line per line break.
    QSize measureText(const QString &text) const;
    ExplanationPanel *pnl_info;

Q_SIGNALS:
    void linkClicked(const QString &target, const QString &unit);
    /// The pointer was dragged over the picture by `delta` view pixels.
    void dragged(QPoint delta);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void showBox(
        const QRect &bounds, const QString &text, const QColor &textColour, const QColor &background);
    void hideBox();
    /// The bounds of every region of the spread but `number`.
    QList<QRect> otherRegions(int number) const;
    void updateFrame();
    void showTranslation(const Region &region);
    void playSentence(const Region &region);
    void applyHintFont();

    PageModel &m_model;
    SentencePlayback &m_playback;
    Dialogs &m_dialogs;
    QFont m_measureFont;
    int m_defaultHintSize;
    int m_hintSize;
    bool m_translationOn = true;
    bool m_dragEnabled = false;
    bool m_frameVisible = false;
    bool m_frameDotted = false;
    bool m_frameRounded = true;
    QRect m_frameRect;
    int m_pointed = 0;
    int m_pressed = 0;
    QPoint m_dragStart;
    bool m_dragging = false;
};

} // namespace qb
