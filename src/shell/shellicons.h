#pragma once

#include <QIcon>
#include <QString>

namespace qb
{

/// A picture of the shell: a toolbar button (by the button's name), "app",
/// "nowords", "right" or "wrong". Null for an unknown name.
QIcon shellIcon(const QString &name);

/// The catalogue's three node pictures (0 top, 1 volume, 2 unit); other
/// indices give no picture.
QIcon treeIcon(int index);

} // namespace qb
