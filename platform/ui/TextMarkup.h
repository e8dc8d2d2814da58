#pragma once
// Simple markup inside UI texts: <b>..</b>, <i>..</i>, <size=N>..</size> (N in font pixels),
// <color=NAME|#RRGGBB|#RRGGBBAA>..</color>. The parse yields runs of plain text with their style.
// Tags nest; a closing tag must close the innermost open tag of its kind. Anything else that looks
// like a tag (unknown names, bad values, stray closing tags) stays as literal text. Tags still open
// at the end apply to the end.
#include <glm/vec4.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ui {

struct TextStyle {
    float size = 14.0f; // font pixels before the canvas scale
    glm::vec4 color{1.0f};
    bool bold = false;
    bool italic = false;
    bool operator==(const TextStyle&) const = default;
};

struct TextRun {
    std::string text; // UTF-8; may hold line breaks
    TextStyle style;
    bool operator==(const TextRun&) const = default;
};

class TextMarkup {
public:
    // Splits `text` into runs starting from `base`; neighbouring runs of equal style are merged and
    // empty runs dropped.
    static std::vector<TextRun> Parse(std::string_view text, const TextStyle& base);
    // The text without its markup.
    static std::string Strip(std::string_view text);
    // "red", "#ff0000", "#ff000080" (also "#rgb", "#rgba"); nullopt when not a colour.
    static std::optional<glm::vec4> ParseColor(std::string_view value);
};

} // namespace platform::ui
