#pragma once

#include <QTreeWidget>

namespace qb
{

/// The main window's catalogue tree. Opening a unit closes the other volumes,
/// so rows move under the pointer while a click is still going on; the view
/// therefore never selects by itself (its owner highlights the loaded unit),
/// a held button does not pick up the rows it passes, and the second press of
/// a double click on a row that moved there does not open it.
class CatalogueTree : public QTreeWidget
{
    Q_OBJECT
public:
    explicit CatalogueTree(QWidget *parent = nullptr);

    /// Highlights `item` alone (none if null), open or not.
    void highlight(QTreeWidgetItem *item);
    /// Opens the path to `item` and closes every other volume.
    void expandOnly(QTreeWidgetItem *item);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QTreeWidgetItem *m_pressed = nullptr; ///< the row under the last single press
};

} // namespace qb
