/*
 * Parses XML with pugixml and copies the result into plain XmlElement trees, refusing input that
 * breaks the given limits. Size is checked before parsing, the top level is checked for a single
 * root and no doctype, and element count and depth are checked during the copy. Names, attributes
 * and child elements are kept; text content is not. The first failure ends the parse with a
 * message and no tree.
 */
#include "platform/xml/Xml.h"

#include <pugixml.hpp>

namespace platform {

// A linear search that returns the first match, or null when there is none. The pointer refers
// into this element, so it lasts only while the attributes stay unchanged.
const std::string* XmlElement::Attribute(std::string_view attributeName) const {
    for (const auto& [k, v] : attributes)
        if (k == attributeName) return &v;
    return nullptr;
}

namespace {

std::optional<XmlElement> Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return std::nullopt;
}

}  // namespace

std::optional<XmlElement> Xml::Parse(std::string_view text, std::string* error, const XmlLimits& limits) {
    if (text.size() > limits.maxBytes)
        return Fail(error, "XML of " + std::to_string(text.size()) + " bytes is over the limit of " +
                               std::to_string(limits.maxBytes));
    pugi::xml_document doc;
    // parse_doctype keeps a declaration as a node, so it can be refused below instead of skipped.
    const unsigned flags = (pugi::parse_default | pugi::parse_doctype) & ~pugi::parse_wconv_attribute;
    // The length is passed explicitly, so the view needs no terminating zero.
    const pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size(), flags, pugi::encoding_utf8);
    if (!result) return Fail(error, std::string("XML error at offset ") + std::to_string(result.offset) + ": " + result.description());

    pugi::xml_node root;
    // Comments and other nodes beside the root are passed over.
    for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling()) {
        if (n.type() == pugi::node_doctype) return Fail(error, "XML with a document type declaration is refused");
        if (n.type() == pugi::node_element) {
            if (root) return Fail(error, "XML with more than one root element");
            root = n;
        }
    }
    if (!root) return Fail(error, "XML without a root element");

    // Copied without recursion: an explicit stack of (source, target) pairs.
    XmlElement out;
    std::size_t elements = 0;
    struct Item { pugi::xml_node from; XmlElement* to; int depth; };
    // The root counts as depth 1, so a maxDepth of 1 allows a root without children.
    std::vector<Item> stack{{root, &out, 1}};
    while (!stack.empty()) {
        Item item = stack.back();
        stack.pop_back();
        if (++elements > limits.maxElements)
            return Fail(error, "XML with more than " + std::to_string(limits.maxElements) + " elements");
        if (item.depth > limits.maxDepth)
            return Fail(error, "XML nested deeper than " + std::to_string(limits.maxDepth) + " levels");
        item.to->name = item.from.name();
        for (pugi::xml_attribute a = item.from.first_attribute(); a; a = a.next_attribute())
            item.to->attributes.emplace_back(a.name(), a.value());
        std::size_t count = 0;
        for (pugi::xml_node c = item.from.first_child(); c; c = c.next_sibling())
            if (c.type() == pugi::node_element) ++count;
        // Checked before allocating: with a limit of 10, 8 elements visited and 5 children here,
        // 13 is refused before any space is made for them.
        if (elements + count > limits.maxElements)
            return Fail(error, "XML with more than " + std::to_string(limits.maxElements) + " elements");
        // Sized once, before pointers to the children go on the stack; growing the vector later
        // could move them and leave those pointers dangling. Children are popped last first, but
        // their index keeps document order.
        item.to->children.resize(count);
        std::size_t i = 0;
        for (pugi::xml_node c = item.from.first_child(); c; c = c.next_sibling())
            if (c.type() == pugi::node_element) stack.push_back({c, &item.to->children[i++], item.depth + 1});
    }
    return out;
}

}  // namespace platform
