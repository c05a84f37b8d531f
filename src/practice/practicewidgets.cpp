/*
 * Helpers shared by the practice windows. They colour panels and text through widget palettes and
 * make option radio buttons that the window clears itself. They take the right and wrong pictures
 * from the main window's labels or draw them, and draw a loudspeaker icon. fittedFont shrinks a
 * font one unit at a time until the label's text fits.
 */
#include "practicewidgets.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace qb
{

void fillPanel(QWidget *widget, const QColor &background)
{
    // Without auto-fill the palette's Window colour is not painted behind the widget.
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, Qt::white);
    widget->setPalette(palette);
}

QRadioButton *makeOptionButton(QWidget *parent, const QString &name)
{
    auto *button = new QRadioButton(parent);
    button->setObjectName(name);
    // The window clears all four before each question; exclusivity would
    // refuse to clear the last one checked.
    button->setAutoExclusive(false);
    return button;
}

QPixmap judgePicture(QWidget *mainWindow, bool right)
{
    // The label is found by object name anywhere below the main window; a found label with an
    // empty pixmap also falls back to the drawing.
    if (mainWindow)
        if (const auto *label = mainWindow->findChild<QLabel *>(right ? u"imgright"_s : u"imgwrong"_s))
            if (const QPixmap picture = label->pixmap(); !picture.isNull())
                return picture;
    // The fallback is 64 by 64 on transparency: a green tick or a red cross, drawn with a 9-pixel
    // round-capped pen.
    QPixmap picture(64, 64);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(
        right ? QColor(40, 180, 60) : QColor(220, 40, 40), 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (right) {
        QPainterPath tick;
        tick.moveTo(12, 34);
        tick.lineTo(27, 50);
        tick.lineTo(54, 14);
        painter.drawPath(tick);
    } else {
        painter.drawLine(14, 14, 50, 50);
        painter.drawLine(50, 14, 14, 50);
    }
    return picture;
}

QIcon speakerIcon()
{
    QPixmap picture(128, 128);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor body(255, 176, 32);
    painter.setPen(QPen(QColor(120, 70, 0), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(body);
    QPainterPath speaker;
    speaker.moveTo(14, 46);
    speaker.lineTo(40, 46);
    speaker.lineTo(70, 18);
    speaker.lineTo(70, 110);
    speaker.lineTo(40, 82);
    speaker.lineTo(14, 82);
    speaker.closeSubpath();
    painter.drawPath(speaker);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(body, 8, Qt::SolidLine, Qt::RoundCap));
    for (int r : { 18, 34, 50 })
        painter.drawArc(QRectF(70 - r, 64 - r, 2 * r, 2 * r), -45 * 16, 90 * 16);
    return QIcon(picture);
}

void setTextColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget->setPalette(palette);
}

QFont fittedFont(const QLabel *label, QFont font, int smallest)
{
    // pixelSize() is not positive when the font is sized in points, so this chooses the unit the
    // loop shrinks.
    const bool pixels = font.pixelSize() > 0;
    const QRect room = label->contentsRect();
    const QString text = label->text();
    const auto size = [&] { return pixels ? font.pixelSize() : font.pointSize(); };
    const auto fits = [&] {
        const QFontMetrics metrics(font, label);
        const int flags = label->wordWrap() ? int(Qt::TextWordWrap) : int(Qt::TextSingleLine);
        // The box is 2^20 pixels tall, so the measured height is the full wrapped height rather
        // than one clipped to the label.
        const QRect needed = metrics.boundingRect(QRect(0, 0, room.width(), 1 << 20), flags, text);
        if (needed.width() > room.width())
            return false;
        if (needed.height() <= room.height())
            return true;
        // Text taller than the room is accepted only as a single line, judged by its inked extent
        // below.
        if (needed.height() > metrics.lineSpacing())
            return false;
        const QRect ink = metrics.tightBoundingRect(text);
        // This is where the label puts the baseline when it centres one line. ink.top() is
        // negative above the baseline, and the text fits if the ink lies between 0 and the room
        // height.
        const int baseline = (room.height() - metrics.height()) / 2 + metrics.ascent();
        return baseline + ink.top() >= 0 && baseline + ink.bottom() < room.height();
    };
    // Empty text or an empty contents rectangle returns the font unchanged; the loop also stops at
    // `smallest` whether or not the text fits.
    while (!text.isEmpty() && !room.isEmpty() && size() > smallest && !fits()) {
        if (pixels)
            font.setPixelSize(font.pixelSize() - 1);
        else
            font.setPointSize(font.pointSize() - 1);
    }
    return font;
}

} // namespace qb
