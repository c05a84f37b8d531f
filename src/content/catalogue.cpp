/*
 * Parses catalogue bytes with pugixml into a tree of nodes. Builder walks the document element's
 * children depth first, taking each element's text and two required integer attributes, and
 * records where and why it stops. A parse failure returns only a problem with readable false. A
 * stop keeps the nodes already added and leaves complete false.
 */
#include "catalogue.h"

#include "fileread.h"
#include "textnumber.h"

#include <pugixml.hpp>

using namespace Qt::StringLiterals;

namespace qb
{

namespace
{

class Builder
{
public:
    Builder(QByteArrayView source, Catalogue &result)
        : m_source(source)
        , m_result(result)
    {
    }

    /// Adds the element children of `parent` to `nodes`; false once the build stops.
    bool addChildren(const pugi::xml_node &parent, std::vector<CatalogueNode> &nodes, int depth)
    {
        for (pugi::xml_node element = parent.first_child(); element; element = element.next_sibling()) {
            if (element.type() != pugi::node_element)
                continue;
            // Top nodes have depth 0, so 32 levels are taken and any element on the 33rd stops the
            // build.
            if (depth >= Catalogue::MaxDepth)
                return stop(element, u"nesting deeper than %1 levels"_s.arg(Catalogue::MaxDepth));
            const std::optional<int> image = integerAttribute(element, "ImageIndex");
            if (!image)
                return stop(element, u"ImageIndex missing or not an integer"_s);
            const std::optional<int> selected = integerAttribute(element, "SelectedIndex");
            if (!selected)
                return stop(element, u"SelectedIndex missing or not an integer"_s);

            // The node is added before its children are read, so after a stop deeper down it
            // stays, holding the children gathered so far. Each enclosing loop then returns false
            // too.
            CatalogueNode &node = nodes.emplace_back();
            node.text = QString::fromUtf8(element.attribute("text").value());
            node.imageIndex = *image;
            node.selectedIndex = *selected;
            node.line = lineOf(element.offset_debug());
            if (!addChildren(element, node.children, depth + 1))
                return false;
        }
        return true;
    }

private:
    static std::optional<int> integerAttribute(const pugi::xml_node &element, const char *name)
    {
        const pugi::xml_attribute attribute = element.attribute(name);
        if (!attribute)
            return std::nullopt;
        return parseInteger(QString::fromUtf8(attribute.value()));
    }

    bool stop(const pugi::xml_node &element, const QString &why)
    {
        m_result.problem = why;
        m_result.stopLine = lineOf(element.offset_debug());
        return false;
    }

    /// Elements come in document order, so counting goes on from the last
    /// element instead of from the start: a large catalogue stays linear.
    int lineOf(ptrdiff_t offset)
    {
        if (offset < 0)
            return 0;
        const qsizetype to = std::min<qsizetype>(offset, m_source.size());
        // An offset behind the counted point starts the count again from byte 0. Example: after
        // counting to byte 100 with 3 newlines, a call at 150 counts bytes 100 to 149 only and
        // adds their newlines to the 3.
        if (to < m_countedTo) {
            m_countedTo = 0;
            m_newlines = 0;
        }
        m_newlines += m_source.sliced(m_countedTo, to - m_countedTo).count('\n');
        m_countedTo = to;
        return int(m_newlines) + 1;
    }

    QByteArrayView m_source;
    Catalogue &m_result;
    qsizetype m_countedTo = 0;
    qsizetype m_newlines = 0;
};

} // namespace

Catalogue Catalogue::parse(QByteArrayView bytes)
{
    Catalogue result;
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(bytes.data(), size_t(bytes.size()));
    if (!parsed) {
        result.problem = u"not well-formed XML: "_s + QString::fromUtf8(parsed.description());
        return result;
    }
    result.readable = true;
    Builder builder(bytes, result);
    // readable is already true here, so a caller can tell a stopped build, with complete false,
    // from XML that did not parse.
    result.complete = builder.addChildren(doc.document_element(), result.topNodes, 0);
    return result;
}

Catalogue Catalogue::read(const QString &path)
{
    // Missing, unreadable and oversized files give no bytes and the same problem text, with
    // readable left false.
    const std::optional<QByteArray> bytes = readFileCapped(path, MaxXmlFileBytes);
    if (!bytes) {
        Catalogue result;
        result.problem = u"missing, unreadable or larger than the size cap"_s;
        return result;
    }
    return parse(*bytes);
}

} // namespace qb
