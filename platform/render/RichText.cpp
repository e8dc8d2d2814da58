/*
 * Turns markup into runs of equally styled text. Walk scans the characters and passes each
 * possible tag to ApplyTag, which pushes or pops a stack of styles; text collected so far is
 * emitted with the style that was on top before the tag. Parse gathers these pieces into runs, and
 * StripTags joins the text of those runs. The stack must begin with one base style, which is never
 * popped.
 */
#include "platform/render/RichText.h"

#include <charconv>
#include <cstdlib>

namespace platform {

namespace {

// Each stack entry is a complete style, not a change to the one below, so dropping entries brings
// the earlier look back without recomputing anything.
struct Style {
    float size;
    Color color;
    bool bold, italic;
    char kind; // which tag opened it: 'b', 'i', 's', 'c'; 0 for the base
};

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<float> ParseSize(std::string_view v) {
    float out = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    // The whole value must be a number, so "12px" is refused, and it must be above 0 and at most
    // 1000.
    if (ec != std::errc() || end != v.data() + v.size() || out <= 0 || out > 1000) return std::nullopt;
    return out;
}

// Parses one tag body (between '<' and '>'); applies it to the stack. False when not a known tag.
bool ApplyTag(std::string_view tag, std::vector<Style>& stack) {
    if (tag.empty()) return false;
    if (tag[0] == '/') {
        std::string_view name = tag.substr(1);
        char kind = name == "b" ? 'b' : name == "i" ? 'i' : name == "size" ? 's' : name == "color" ? 'c' : 0;
        if (!kind) return false;
        // Searches from the innermost tag outwards and stops above index 0, the base. Everything
        // opened inside the match closes with it: in "<b><i>x</b>y" the y is neither bold nor
        // italic.
        for (std::size_t i = stack.size(); i-- > 1;) {
            if (stack[i].kind == kind) {
                stack.erase(stack.begin() + static_cast<std::ptrdiff_t>(i), stack.end());
                return true;
            }
        }
        return true; // a stray closing tag is consumed
    }
    // Starts from the current style, so nested tags add up: a size inside <b> stays bold.
    Style s = stack.back();
    if (tag == "b") {
        s.bold = true, s.kind = 'b';
    } else if (tag == "i") {
        s.italic = true, s.kind = 'i';
    } else if (tag.starts_with("size=")) {
        auto v = ParseSize(tag.substr(5));
        if (!v) return false;
        s.size = *v, s.kind = 's';
    } else if (tag.starts_with("color=")) {
        std::string_view v = tag.substr(6);
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
        auto c = RichText::ParseColor(v);
        if (!c) return false;
        s.color = *c, s.kind = 'c';
    } else {
        return false;
    }
    stack.push_back(s);
    return true;
}

template <class Emit>
void Walk(std::string_view markup, std::vector<Style>& stack, Emit emit) {
    std::size_t i = 0;
    std::string pending;
    while (i < markup.size()) {
        if (markup[i] == '<') {
            std::size_t close = markup.find('>', i + 1);
            // Limits a tag body to 63 characters; a longer one is treated as text.
            if (close != std::string_view::npos && close - i <= 64) {
                std::string_view tag = markup.substr(i + 1, close - i - 1);
                // Copied before ApplyTag, which may push or erase entries and so invalidate a
                // reference into the stack.
                Style top = stack.back();
                if (ApplyTag(tag, stack)) {
                    emit(pending, top); // text written before the tag keeps the previous style
                    pending.clear();
                    i = close + 1;
                    continue;
                }
            }
        }
        // Only one character is taken as literal, so a tag can still begin inside a failed one: in
        // "<<b>x" the first '<' stays as text and <b> is applied.
        pending += markup[i++];
    }
    emit(pending, stack.back());
}

} // namespace

std::optional<Color> RichText::ParseColor(std::string_view v) {
    if (!v.empty() && v[0] == '#') {
        std::string_view h = v.substr(1);
        // All digits are checked before any is combined, so the -1 that Hex gives for a bad
        // character does not reach the arithmetic below.
        for (char c : h)
            if (Hex(c) < 0) return std::nullopt;
        auto byte = [&](std::size_t at) { return std::uint8_t(Hex(h[at]) * 16 + Hex(h[at + 1])); };
        // Multiplying by 17 repeats the digit: a is 10, giving 170, the same as aa.
        if (h.size() == 3)
            return Color::FromRgba8(std::uint8_t(Hex(h[0]) * 17), std::uint8_t(Hex(h[1]) * 17), std::uint8_t(Hex(h[2]) * 17));
        if (h.size() == 6) return Color::FromRgba8(byte(0), byte(2), byte(4));
        if (h.size() == 8) return Color::FromRgba8(byte(0), byte(2), byte(4), byte(6));
        return std::nullopt;
    }
    struct Named { std::string_view name; Color c; };
    static const Named names[] = {
        {"white", {1, 1, 1}}, {"black", {0, 0, 0}}, {"red", {1, 0, 0}}, {"green", {0, 0.5f, 0}},
        {"lime", {0, 1, 0}}, {"blue", {0, 0, 1}}, {"yellow", {1, 0.92f, 0.016f}}, {"cyan", {0, 1, 1}},
        {"magenta", {1, 0, 1}}, {"orange", {1, 0.65f, 0}}, {"grey", {0.5f, 0.5f, 0.5f}}, {"gray", {0.5f, 0.5f, 0.5f}},
    };
    // Names must match exactly, including lower case.
    for (const auto& n : names)
        if (n.name == v) return n.c;
    return std::nullopt;
}

std::vector<TextRun> RichText::Parse(std::string_view markup, float baseSize, Color baseColor, bool baseBold) {
    std::vector<Style> stack{{baseSize, baseColor, baseBold, false, 0}};
    std::vector<TextRun> runs;
    Walk(markup, stack, [&](const std::string& text, const Style& s) {
        // Adjacent tags produce empty pieces, which are dropped here. Neighbours with equal style
        // are joined, so a stray closing tag, as in "a</b>b", still leaves a single run "ab".
        if (text.empty()) return;
        if (!runs.empty() && runs.back().size == s.size && runs.back().color == s.color && runs.back().bold == s.bold &&
            runs.back().italic == s.italic) {
            runs.back().text += text;
        } else {
            runs.push_back({text, s.size, s.color, s.bold, s.italic});
        }
    });
    return runs;
}

std::string RichText::StripTags(std::string_view markup) {
    std::string out;
    // The size and colour are arbitrary, as only the text of the runs is used.
    for (const TextRun& r : Parse(markup, 14, Color::White())) out += r.text;
    return out;
}

} // namespace platform
