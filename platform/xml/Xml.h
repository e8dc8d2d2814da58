#pragma once
// A small XML element tree read from text with pugixml, behind limits checked before and while
// reading, so a hostile document costs a clear error: a size cap before parsing, a depth and an
// element limit, and no document type declarations (so no entity definitions, nothing expanded
// beyond the five predefined entities and character references).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

struct XmlLimits {
    std::size_t maxBytes = 256u << 10;
    int maxDepth = 32;
    std::size_t maxElements = 4096;
};

class XmlElement {
public:
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;  // document order
    std::vector<XmlElement> children;                             // elements only, document order

    // The attribute's value, or null when absent.
    const std::string* Attribute(std::string_view attributeName) const;
};

class Xml {
public:
    // The root element, or nullopt with *error (the parser's message and offset, or the limit hit).
    static std::optional<XmlElement> Parse(std::string_view text, std::string* error = nullptr,
                                           const XmlLimits& limits = {});
};

}  // namespace platform
