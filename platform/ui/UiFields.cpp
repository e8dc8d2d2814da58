/*
 * Reads a 2D vector out of a value that holds a 3D or 4D vector or bracketed text, giving nullopt
 * for anything else.
 */
#include "platform/ui/UiFields.h"

#include <cstdlib>
#include <vector>

namespace platform::ui {

std::optional<glm::vec2> ParseVec2(const Value& v) {
    if (auto p = std::get_if<glm::vec3>(&v.data)) return glm::vec2(p->x, p->y);
    if (auto p = std::get_if<glm::vec4>(&v.data)) return glm::vec2(p->x, p->y);
    auto s = std::get_if<std::string>(&v.data);
    if (!s) return std::nullopt;
    std::string t = *s;
    if (t.size() < 2 || t.front() != '(' || t.back() != ')') return std::nullopt;
    t = t.substr(1, t.size() - 2);
    std::vector<float> parts;
    std::size_t start = 0;
    // The bound includes t.size(), so a trailing comma leads to one more, blank item, which is
    // refused: "(1, 2,)" fails rather than passing as two numbers.
    while (start <= t.size()) {
        std::size_t comma = t.find(',', start);
        std::string item = t.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        char* end = nullptr;
        const char* b = item.c_str();
        float f = std::strtof(b, &end);
        if (end == b) return std::nullopt;
        while (*end == ' ' || *end == '\t') ++end;
        if (*end) return std::nullopt;
        parts.push_back(f);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    // A third number must parse although it is dropped: "(3, 4, 9)" gives (3, 4), while "(3)"
    // gives nothing.
    if (parts.size() != 2 && parts.size() != 3) return std::nullopt;
    return glm::vec2(parts[0], parts[1]);
}

} // namespace platform::ui
