#include "hintgeometry.h"

namespace qb
{

int defaultHintSize(int screenWidth)
{
    if (screenWidth < 1025)
        return 12;
    if (screenWidth < 1800)
        return 14;
    if (screenWidth < 2000)
        return 15;
    return 17;
}

QRect noteBoxRect(const QRect &region, const QString &note)
{
    if (note.size() <= 1)
        return {};
    return QRect(region.left(), region.top() - 42, note.size() < 7 ? 150 : 300, 40);
}

QRect explanationPromptRect(const QRect &region)
{
    QRect box(region.left(), region.top() - 42, 180, 40);
    if (box.top() < 0)
        box.moveTo(region.left() + region.width() + 4, region.top());
    return box;
}

QRect translationBoxRect(const QRect &region, QSize textSize, const QRect &picture)
{
    const int tw = textSize.width();
    const int th = textSize.height();
    const int iw = picture.width();
    QSize box;
    if (tw < iw / 2 - 20)
        box = QSize(tw + 10, th + 20);
    else if (tw < (iw * 2) / 3)
        box = QSize(tw / 2 + 15, th * 2 + 20);
    else if (tw < iw)
        box = QSize(tw / 2 + 20, th * 2 + 20);
    else
        box = QSize(tw / 3 + 20, th * 3 + 20);

    int left = region.left() + region.width() / 2 - box.width() / 2;
    if (left < picture.left())
        left = picture.left();
    if (left + box.width() > picture.left() + picture.width())
        left = picture.left() + picture.width() - box.width();
    int top = region.top() - box.height() - 6;
    if (top < 0) {
        const int middle = picture.left() + picture.width() / 2;
        if (middle >= left + box.width()) {
            left = region.left() + region.width() + 20;
            top = region.top() - 5;
        } else if (middle < left) {
            left = region.left() - box.width() - 20;
            top = region.top() - 5;
        } else {
            top = region.top() + region.height() + 10;
        }
    }
    return QRect(QPoint(left, top), box);
}

QRect explanationPanelRect(const QRect &region, int pictureHeight)
{
    const QSize size = ExplanationPanelSize;
    int left = region.left() - size.width() - 15;
    int top = region.top();
    if (left < 0) {
        left = region.left();
        top = region.top() + region.height();
    }
    if (pictureHeight - size.height() < top) {
        left = region.left();
        top = region.top() - size.height();
    }
    return QRect(QPoint(left, top), size);
}

} // namespace qb
