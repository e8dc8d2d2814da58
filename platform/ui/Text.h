#pragma once
// A text label. `text` may carry markup (see TextMarkup) when `richText` is on; runs() gives what
// to draw, plainText() what it reads as.
#include "platform/ui/Graphic.h"
#include "platform/ui/TextMarkup.h"

#include <string>
#include <vector>

namespace platform::ui {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class Text : public Graphic {
    BL_COMPONENT(Text)
public:
    std::string text;
    std::string font;      // font asset name; empty: the renderer's default font
    int fontSize = 14;     // font pixels before the canvas scale, 1..1000
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    bool wrap = true;         // break lines at the rectangle's width; else run over it
    float lineSpacing = 1.0f; // multiple of the line height

    Text() = default;
    Text(const Text& other);

    // The runs to draw, styled from fontSize, fontStyle and color; parsed again only when the
    // text or those change.
    const std::vector<TextRun>& runs() const;
    std::string plainText() const;

private:
    struct Cache {
        std::string text;
        TextStyle base;
        bool rich = true;
        bool valid = false;
        std::vector<TextRun> runs;
    };
    TextStyle BaseStyle() const;
    mutable Cache cache_;
};

} // namespace platform::ui
