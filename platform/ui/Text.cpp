/*
 * Turns a label's fields into styled runs for drawing and into plain text for reading. runs()
 * builds a base style from the size, style and colour, then hands the text to the markup parser,
 * or wraps it in one run when rich text is off. The result sits in a mutable cache that is
 * compared with the current inputs at each call, so the public fields can be changed directly.
 */
#include "platform/ui/Text.h"

#include "platform/scene/Describe.h"

#include <algorithm>

namespace platform::ui {

BL_DEFINE_COMPONENT(Text, Graphic)

void Text::Describe(Describer<Text>& d) {
    d.Field("text", &Text::text);
    d.Field("font", &Text::font);
    d.Field("fontSize", &Text::fontSize);
    d.Field("fontStyle", &Text::fontStyle);
    d.Field("alignment", &Text::alignment);
    d.Field("richText", &Text::richText);
    d.Field("wrap", &Text::wrap);
    d.Field("lineSpacing", &Text::lineSpacing);
    d.Property<std::string>("plainText", &Text::plainText, nullptr);
}

// cache_ is left out, so a copy starts invalid and parses at its first runs(). A new field has to
// join this list or copies lose it.
Text::Text(const Text& other)
    : Graphic(other), text(other.text), font(other.font), fontSize(other.fontSize), fontStyle(other.fontStyle),
      alignment(other.alignment), richText(other.richText), wrap(other.wrap), lineSpacing(other.lineSpacing) {}

TextStyle Text::BaseStyle() const {
    TextStyle s;
    // A fontSize of 0 gives 1 and 5000 gives 1000; the field itself keeps its value.
    s.size = static_cast<float>(std::clamp(fontSize, 1, 1000));
    s.color = color;
    s.bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
    s.italic = fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic;
    return s;
}

const std::vector<TextRun>& Text::runs() const {
    const TextStyle base = BaseStyle();
    // The returned reference points into the cache, so a later call after a change overwrites what
    // the caller still holds.
    if (cache_.valid && cache_.rich == richText && cache_.base == base && cache_.text == text) return cache_.runs;
    cache_.text = text;
    cache_.base = base;
    cache_.rich = richText;
    cache_.valid = true;
    cache_.runs.clear();
    if (richText) cache_.runs = TextMarkup::Parse(text, base);
    else if (!text.empty()) cache_.runs.push_back(TextRun{text, base});
    return cache_.runs;
}

std::string Text::plainText() const { return richText ? TextMarkup::Strip(text) : text; }

} // namespace platform::ui
