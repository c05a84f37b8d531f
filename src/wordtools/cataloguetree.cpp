/*
 * Fills the catalogue tree widget from the top nodes down, storing each item's top, volume and
 * unit positions in its item data. catalogueItem() walks those same positions back to a unit's
 * item.
 */
#include "cataloguetree.h"

#include "content/catalogue.h"

#include <QTreeWidget>

namespace qb
{

namespace
{

void addNodes(QTreeWidgetItem *parent, const std::vector<CatalogueNode> &nodes, int top, int volume,
    const TreeImages &images)
{
    for (int i = 0; i < int(nodes.size()); ++i) {
        const CatalogueNode &node = nodes[size_t(i)];
        auto *item = new QTreeWidgetItem(parent, { node.text });
        if (images)
            item->setIcon(0, images(node.imageIndex));
        // `volume` is -1 while a top node's children are added, so those children become volumes.
        // Every node below a volume is at unit level.
        const bool unitLevel = volume >= 0;
        item->setData(0, TopRole, top);
        item->setData(0, VolumeRole, unitLevel ? volume : i);
        // For example, the third child of volume 1 under top node 0 gets top 0, volume 1 and unit
        // 2.
        item->setData(0, UnitRole, unitLevel ? i : -1);
        if (!unitLevel)
            addNodes(item, node.children, top, i, images);
        else if (!node.children.empty())
            addNodes(item, node.children, top, volume, images); // deeper nodes are not units
    }
}

} // namespace

void fillCatalogueTree(QTreeWidget *tree, const Catalogue &catalogue, const TreeImages &images)
{
    // Signals stay blocked while the tree is cleared and refilled, so selection and item signals
    // are not sent for each item.
    const QSignalBlocker quiet(tree);
    tree->clear();
    for (int i = 0; i < int(catalogue.topNodes.size()); ++i) {
        const CatalogueNode &node = catalogue.topNodes[size_t(i)];
        auto *item = new QTreeWidgetItem(tree, { node.text });
        if (images)
            item->setIcon(0, images(node.imageIndex));
        item->setData(0, TopRole, i);
        item->setData(0, VolumeRole, -1);
        item->setData(0, UnitRole, -1);
        addNodes(item, node.children, i, -1, images);
    }
}

QTreeWidgetItem *catalogueItem(QTreeWidget *tree, int top, int volume, int unit)
{
    QTreeWidgetItem *t = tree->topLevelItem(top);
    QTreeWidgetItem *v = t && volume >= 0 ? t->child(volume) : nullptr;
    // A missing item at any level, or a negative volume or unit, gives nullptr.
    return v && unit >= 0 ? v->child(unit) : nullptr;
}

} // namespace qb
