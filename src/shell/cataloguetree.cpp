/*
 * Extends the tree widget for a catalogue whose rows shift while a click is still going on. The
 * selection is set only from outside, through highlight. Drags with a held button never reach the
 * base class. A double click is passed on only when its second press lands on the row that the
 * last single press recorded.
 */
#include "cataloguetree.h"

#include <QMouseEvent>

namespace qb
{

CatalogueTree::CatalogueTree(QWidget *parent)
    : QTreeWidget(parent)
{
    // With no selection mode, the user's clicks never select anything, but highlight can still
    // select through the selection model directly.
    setSelectionMode(QAbstractItemView::NoSelection);
}

void CatalogueTree::highlight(QTreeWidgetItem *item)
{
    QItemSelectionModel *selection = selectionModel();
    if (item)
        selection->select(
            indexFromItem(item), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    else
        selection->clearSelection();
}

void CatalogueTree::expandOnly(QTreeWidgetItem *item)
{
    // Only second-level rows are decided here: each one ends up open exactly when it is the item
    // or the item's parent, so every other volume closes; the loop below then opens the item and
    // all its ancestors.
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem *top = topLevelItem(i);
        for (int j = 0; j < top->childCount(); ++j)
            top->child(j)->setExpanded(top->child(j) == item || top->child(j) == item->parent());
    }
    for (QTreeWidgetItem *node = item; node; node = node->parent())
        node->setExpanded(true);
}

void CatalogueTree::mousePressEvent(QMouseEvent *event)
{
    // The row is recorded before the base class handles the press, because that handling may open
    // a unit and move the rows.
    m_pressed = itemAt(event->position().toPoint());
    QTreeWidget::mousePressEvent(event);
}

void CatalogueTree::mouseMoveEvent(QMouseEvent *event)
{
    // Dragging would make each row passed over the current one.
    if (event->buttons() != Qt::NoButton)
        return;
    QTreeWidget::mouseMoveEvent(event);
}

void CatalogueTree::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The first press may have closed volumes above, moving another row here.
    if (itemAt(event->position().toPoint()) != m_pressed)
        return;
    QTreeWidget::mouseDoubleClickEvent(event);
}

} // namespace qb
