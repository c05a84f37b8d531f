#pragma once

#include <QByteArrayView>
#include <QString>
#include <vector>

namespace qb
{

/// One node of the textbook catalogue: top node, volume or unit.
struct CatalogueNode {
    QString text;
    int imageIndex = 0;
    int selectedIndex = 0;
    int line = 0; ///< 1-based line of the element in the file, for content checks
    std::vector<CatalogueNode> children;
};

/// The tree read from a catalogue file unit.xml. Every child element of the
/// document element is a top node, every child element of a node a child
/// node, in document order. The build stops at the first element without an
/// integer ImageIndex or SelectedIndex; the nodes added before it stay, and
/// the stop is described for content checks.
struct Catalogue {
    /// Nesting that deep cannot be a catalogue (it has three levels); the
    /// build stops there rather than recurse without bound.
    static constexpr int MaxDepth = 32;

    std::vector<CatalogueNode> topNodes;
    bool readable = false; ///< the file could be read and parsed as XML
    bool complete = false; ///< the whole document became nodes
    int stopLine = 0; ///< 1-based line of the element where the build stopped, or 0
    QString problem; ///< why the file was unreadable or the build stopped

    /// Reads a catalogue file (at most MaxXmlFileBytes).
    static Catalogue read(const QString &path);
    static Catalogue parse(QByteArrayView bytes);
};

} // namespace qb
