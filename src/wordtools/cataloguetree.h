#pragma once

#include <QIcon>
#include <functional>

class QTreeWidget;
class QTreeWidgetItem;

namespace qb
{

struct Catalogue;

/// The pictures of catalogue nodes by their image index.
using TreeImages = std::function<QIcon(int imageIndex)>;

/// Item data roles: where a node sits, counted from 0 on each level (top,
/// volume within its top node, unit within its volume); -1 below its level.
inline constexpr int TopRole = Qt::UserRole;
inline constexpr int VolumeRole = Qt::UserRole + 1;
inline constexpr int UnitRole = Qt::UserRole + 2;

/// Fills `tree` with every node of `catalogue`, in order.
void fillCatalogueTree(QTreeWidget *tree, const Catalogue &catalogue, const TreeImages &images);

/// The item of the unit at these positions, or nullptr.
QTreeWidgetItem *catalogueItem(QTreeWidget *tree, int top, int volume, int unit);

} // namespace qb
