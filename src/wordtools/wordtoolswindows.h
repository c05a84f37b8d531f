#pragma once

#include <QIcon>
#include <functional>

namespace qb
{

class WindowFactories;

/// The pictures of catalogue nodes by their image index (the main window's
/// tree images); the word table shows its own tree with them.
using TreeImages = std::function<QIcon(int imageIndex)>;

/// Registers word detail study, the word table, word spelling and the
/// new-word book.
void addWordToolsWindows(WindowFactories &factories, TreeImages treeImages = {});

} // namespace qb
