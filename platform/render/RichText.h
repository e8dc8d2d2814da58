#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Color.h"

namespace platform {

// A stretch of text with one style.
struct TextRun {
    std::string text;
    float size = 14;   // pixels
    Color color;
    bool bold = false;
    bool italic = false;
};

// Markup for game texts: <b>, <i>, <size=N> (pixels), <color=#RRGGBB[AA]> or <color=name>, each closed
// by its </tag>. Unknown or malformed tags are kept as literal text; unclosed tags run to the end.
class RichText {
public:
    static std::vector<TextRun> Parse(std::string_view markup, float baseSize, Color baseColor, bool baseBold = false);
    // The text with every recognised tag removed.
    static std::string StripTags(std::string_view markup);
    static std::optional<Color> ParseColor(std::string_view value); // "#RGB", "#RRGGBB", "#RRGGBBAA" or a name
};

} // namespace platform
