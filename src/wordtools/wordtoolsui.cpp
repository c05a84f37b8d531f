/*
 * Small helpers shared by the word tool windows: decoding a stored colour, setting palette
 * colours, drawing the wrong-answer cross, setting up a read-only word table and copying the main
 * window's placement. Each helper changes only the widget or pixmap it is given or returns.
 */
#include "wordtoolsui.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QTableWidget>

using namespace Qt::StringLiterals;

namespace qb
{

// Red is the low byte, green the middle byte and blue the third byte: 0x0000FF gives pure red and
// 0xFF0000 pure blue; any bits above the third byte are ignored.
QColor storedColor(int value) { return QColor(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff); }

void fillDarkGrey(QWidget *widget)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, WordToolsColors::darkGrey());
    widget->setPalette(p);
    // Without auto-fill the palette's Window colour would not be painted behind the widget.
    widget->setAutoFillBackground(true);
}

void setTextColor(QWidget *widget, const QColor &color)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, color);
    widget->setPalette(p);
}

// Draws the two diagonals with round caps, 18% in from each edge, with a pen one-seventh of the
// size wide: for size 28 the margin is 5.04 and the pen 4.
QPixmap wrongMark(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(QColor(220, 30, 30));
    pen.setWidthF(size / 7.0);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    const qreal m = size * 0.18;
    painter.drawLine(QPointF(m, m), QPointF(size - m, size - m));
    painter.drawLine(QPointF(size - m, m), QPointF(m, size - m));
    return pixmap;
}

void setUpWordList(QTableWidget *list, const QStringList &headers)
{
    list->setColumnCount(int(headers.size()));
    list->setHorizontalHeaderLabels(headers);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setShowGrid(true);
    list->setSortingEnabled(false);
    list->setWordWrap(false);
    list->verticalHeader()->hide();
    list->horizontalHeader()->setSectionsClickable(false);
    list->horizontalHeader()->setHighlightSections(false);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

// A null main window leaves `window` as it is. When the main window is maximised, only the
// maximised flag is set and the geometry is left alone; otherwise the flag is cleared before the
// geometry is copied, so the copied geometry belongs to a normal window.
void takeMainWindowPlacement(QWidget *window, const QWidget *mainWindow)
{
    if (!mainWindow)
        return;
    if (mainWindow->isMaximized()) {
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
        return;
    }
    window->setWindowState(window->windowState() & ~Qt::WindowMaximized);
    window->setGeometry(mainWindow->geometry());
}

} // namespace qb
