/*
 * Builds the explanation panel: a teal title bar that drags the panel inside its parent, a cross
 * label that hides it, and a read-only memo that drops copy, cut and paste keys. The panel starts
 * hidden. showExplanation fills the memo, sets the scroll bar from the line count, then places,
 * shows and raises the panel. The panel's own event filter handles the mouse on the title label
 * and the cross.
 */
#include "explanationpanel.h"

#include "content/lrcfile.h"
#include "reading/hintgeometry.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace qb
{

namespace
{

// The rule is keyed to #Label2 so the colour reaches only the cross; the filter switches it
// between white and red on hover.
QString crossStyle(const QString &colour) { return u"#Label2 { color: %1; font-size: 18px; }"_s.arg(colour); }

} // namespace

ExplanationMemo::ExplanationMemo(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setContextMenuPolicy(Qt::NoContextMenu);
    setObjectName(u"txtinfo"_s);
}

// Copy, cut and paste keys are accepted and dropped here, so the base editor never acts on them.
void ExplanationMemo::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut)
        || event->matches(QKeySequence::Paste)) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

bool ExplanationMemo::event(QEvent *event)
{
    // Shortcut overrides would let the copy key reach the editor all the same.
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Cut)
            || key->matches(QKeySequence::Paste)) {
            event->accept();
            // Accepting the override claims the key for this widget, so no application shortcut
            // fires; the key then arrives as a key press, which keyPressEvent drops.
            return true;
        }
    }
    return QPlainTextEdit::event(event);
}

ExplanationPanel::ExplanationPanel(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(u"pnl_info"_s);
    // The size is the same ExplanationPanelSize that explanationPanelRect uses to place the panel.
    setFixedSize(ExplanationPanelSize);
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    setStyleSheet(u"#pnl_info { background: white; border: 1px solid #008080; }"_s);

    auto *title = new QWidget(this);
    title->setObjectName(u"titleBar"_s);
    // Each rule names its widget: a hint box takes the rules of the widget it
    // belongs to, and a red cross on teal would make it unreadable.
    title->setStyleSheet(u"#titleBar { background: #008080; }"_s);
    Panel8 = new QLabel(u"  学习解读"_s, title);
    Panel8->setObjectName(u"Panel8"_s);
    Panel8->setStyleSheet(u"#Panel8 { color: white; font-weight: bold; }"_s);
    Label2 = new QLabel(u"×"_s, title);
    Label2->setObjectName(u"Label2"_s);
    Label2->setToolTip(u"关闭本窗口"_s);
    Label2->setStyleSheet(crossStyle(u"white"_s));
    Label2->setCursor(Qt::PointingHandCursor);
    auto *titleLayout = new QHBoxLayout(title);
    titleLayout->setContentsMargins(4, 2, 8, 2);
    titleLayout->addWidget(Panel8, 1);
    titleLayout->addWidget(Label2);

    txtinfo = new ExplanationMemo(this);
    txtinfo->setFrameShape(QFrame::NoFrame);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(title);
    layout->addWidget(txtinfo, 1);

    Panel8->installEventFilter(this);
    Label2->installEventFilter(this);
    // The panel stays hidden until showExplanation gives it text and a place.
    hide();
}

void ExplanationPanel::showExplanation(const QString &explanation, const QRect &bounds)
{
    // Hides the panel before changing its text and geometry, then shows and raises it so it comes
    // back above its siblings.
    hide();
    const QString text = u"　　"_s + withLineBreaks(explanation);
    txtinfo->setPlainText(text);
    // The line count is the newlines plus one, so text with 3 newlines counts as 4 lines; the
    // scroll bar appears only from ExplanationScrollLines lines on.
    const qsizetype lines = text.count(u'\n') + 1;
    txtinfo->setVerticalScrollBarPolicy(
        lines < ExplanationScrollLines ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
    setGeometry(bounds);
    show();
    raise();
}

bool ExplanationPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Label2) {
        switch (event->type()) {
        case QEvent::Enter:
            Label2->setStyleSheet(crossStyle(u"red"_s));
            break;
        case QEvent::Leave:
            Label2->setStyleSheet(crossStyle(u"white"_s));
            break;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
                hide();
            // Every release on the cross is consumed, but only the left button hides the panel.
            return true;
        default:
            break;
        }
    } else if (watched == Panel8) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (mouse->button() == Qt::LeftButton) {
                m_dragging = true;
                // Keeps where the press fell inside the panel. For example, a press at (30,10) in
                // the panel with the cursor later at (200,150) in the parent moves the panel to
                // (170,140).
                m_dragOffset = mapFromGlobal(mouse->globalPosition().toPoint());
            }
            return true;
        case QEvent::MouseMove:
            if (m_dragging && parentWidget())
                move(parentWidget()->mapFromGlobal(mouse->globalPosition().toPoint()) - m_dragOffset);
            return true;
        case QEvent::MouseButtonRelease:
            // Any release ends the drag, so a later move with no button pressed does not shift the
            // panel.
            m_dragging = false;
            return true;
        default:
            break;
        }
    }
    // Other events, and other objects, go to the base class unchanged.
    return QFrame::eventFilter(watched, event);
}

} // namespace qb
