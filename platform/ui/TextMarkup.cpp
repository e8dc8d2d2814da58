/*
 * Reads inline tags and colour values. Scan walks the text once and passes each literal piece,
 * with the style in force there, to a callback; Parse collects the pieces into runs through Emit,
 * while Strip joins them and ignores the style. ApplyTag decides whether a bracketed body is
 * markup and keeps a stack of the open tags. Both entry points share Scan, so they agree on what
 * counts as markup.
 */
#include "platform/ui/TextMarkup.h"

#include <cctype>
#include <cstdlib>

namespace platform::ui {

namespace {

enum class Tag { Bold, Italic, Size, Color };

// Saves the whole style rather than the one changed part. That works because ApplyTag closes only
// the innermost tag, so no later change is undone by accident.
struct Open {
    Tag tag;
    TextStyle before; // the style to restore when it closes
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // std::tolower is undefined for negative values, which the bytes of UTF-8 text can be where
    // char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Unquote(std::string_view v) {
    // The size check keeps a lone quote from counting as both ends, which would make the length
    // below wrap around.
    if (v.size() >= 2 && ((v.front() == '"' && v.back() == '"') || (v.front() == '\'' && v.back() == '\'')))
        return v.substr(1, v.size() - 2);
    return v;
}

std::optional<float> ParseSize(std::string_view v) {
    v = Unquote(v);
    if (v.empty() || v.size() > 16) return std::nullopt;
    // strtof needs a terminated string and a view has none, hence the copy.
    std::string s(v);
    char* end = nullptr;
    float f = std::strtof(s.c_str(), &end);
    // The whole value must be consumed, so "30px" fails at the 'p'. Writing !(f > 0) instead of f
    // <= 0 also refuses NaN, and the upper bound refuses infinity.
    if (end != s.c_str() + s.size() || !(f > 0.0f) || f > 10000.0f) return std::nullopt;
    return f;
}

void Emit(std::vector<TextRun>& runs, std::string_view piece, const TextStyle& style) {
    if (piece.empty()) return;
    // Joins pieces that a tag pair without effect has split: "a<b></b>c" arrives as "a", an empty
    // bold piece and "c", and ends as the single run "ac".
    if (!runs.empty() && runs.back().style == style) {
        runs.back().text.append(piece);
        return;
    }
    runs.push_back(TextRun{std::string(piece), style});
}

// Applies the tag between '<' and '>' (exclusive) if it is markup; false leaves it literal.
bool ApplyTag(std::string_view body, TextStyle& style, std::vector<Open>& open) {
    if (body.empty()) return false;
    if (body.front() == '/') {
        const std::string name = Lower(body.substr(1));
        Tag t;
        if (name == "b") t = Tag::Bold;
        else if (name == "i") t = Tag::Italic;
        else if (name == "size") t = Tag::Size;
        else if (name == "color") t = Tag::Color;
        else return false;
        // In "<b><i>x</b>" the top of the stack is Italic, so "</b>" is refused and stays as text
        // while both tags remain open.
        if (open.empty() || open.back().tag != t) return false;
        style = open.back().before;
        open.pop_back();
        return true;
    }
    // Without '=' eq is npos, and substr then takes the whole body as the name.
    const std::size_t eq = body.find('=');
    const std::string name = Lower(body.substr(0, eq));
    if (eq == std::string_view::npos) {
        if (name == "b") { open.push_back({Tag::Bold, style}); style.bold = true; return true; }
        if (name == "i") { open.push_back({Tag::Italic, style}); style.italic = true; return true; }
        return false;
    }
    const std::string_view value = body.substr(eq + 1);
    if (name == "size") {
        auto s = ParseSize(value);
        if (!s) return false;
        open.push_back({Tag::Size, style});
        style.size = *s;
        return true;
    }
    if (name == "color" || name == "colour") {
        auto c = TextMarkup::ParseColor(Unquote(value));
        if (!c) return false;
        open.push_back({Tag::Color, style});
        style.color = *c;
        return true;
    }
    return false;
}

template <class OnText>
void Scan(std::string_view text, TextStyle style, OnText&& onText) {
    std::vector<Open> open;
    std::size_t i = 0, literalStart = 0;
    while (i < text.size()) {
        if (text[i] != '<') { ++i; continue; }
        const std::size_t close = text.find('>', i + 1);
        const std::size_t nextOpen = text.find('<', i + 1);
        // No '>' is left, so no further tag can be complete and the rest goes out as one literal
        // piece.
        if (close == std::string_view::npos) break;
        if (nextOpen < close) { i = nextOpen; continue; } // "<" without its own ">" is literal
        // ApplyTag changes style in place, but the text in front of the tag still belongs to the
        // old one.
        TextStyle before = style;
        // A refused tag leaves literalStart where it was, so its characters go out with the next
        // literal piece.
        if (ApplyTag(text.substr(i + 1, close - i - 1), style, open)) {
            onText(text.substr(literalStart, i - literalStart), before);
            literalStart = close + 1;
        }
        i = close + 1;
    }
    onText(text.substr(literalStart), style);
}

} // namespace

std::vector<TextRun> TextMarkup::Parse(std::string_view text, const TextStyle& base) {
    std::vector<TextRun> runs;
    Scan(text, base, [&](std::string_view piece, const TextStyle& s) { Emit(runs, piece, s); });
    return runs;
}

std::string TextMarkup::Strip(std::string_view text) {
    std::string out;
    Scan(text, TextStyle{}, [&](std::string_view piece, const TextStyle&) { out.append(piece); });
    return out;
}

std::optional<glm::vec4> TextMarkup::ParseColor(std::string_view value) {
    if (value.empty()) return std::nullopt;
    if (value.front() == '#') {
        std::string_view h = value.substr(1);
        int d[8];
        // Must come before the loop: it bounds k to the eight slots of d. It also means an even
        // digit count in the long form below.
        if (h.size() != 3 && h.size() != 4 && h.size() != 6 && h.size() != 8) return std::nullopt;
        for (std::size_t k = 0; k < h.size(); ++k)
            if ((d[k] = HexDigit(h[k])) < 0) return std::nullopt;
        float ch[4] = {1, 1, 1, 1};
        if (h.size() <= 4) {
            // Multiplying by 17 doubles the digit, as in "#f80": 15 * 17 = 255, 8 * 17 = 136, 0.
            // Alpha stays 1 unless a fourth digit is given.
            for (std::size_t k = 0; k < h.size(); ++k) ch[k] = static_cast<float>(d[k] * 17) / 255.0f;
        } else {
            // Two digits per channel: "80" gives 8 * 16 + 0 = 128, so 128/255.
            for (std::size_t k = 0; k < h.size() / 2; ++k) ch[k] = static_cast<float>(d[2 * k] * 16 + d[2 * k + 1]) / 255.0f;
        }
        return glm::vec4(ch[0], ch[1], ch[2], ch[3]);
    }
    struct Named {
        const char* name;
        unsigned rgb;
    };
    static const Named names[] = {
        {"aqua", 0x00ffff},    {"black", 0x000000},     {"blue", 0x0000ff},   {"brown", 0xa52a2a},
        {"cyan", 0x00ffff},    {"darkblue", 0x0000a0},  {"fuchsia", 0xff00ff}, {"green", 0x008000},
        {"grey", 0x808080},    {"gray", 0x808080},      {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
        {"magenta", 0xff00ff}, {"maroon", 0x800000},    {"navy", 0x000080},   {"olive", 0x808000},
        {"orange", 0xffa500},  {"purple", 0x800080},    {"red", 0xff0000},    {"silver", 0xc0c0c0},
        {"teal", 0x008080},    {"white", 0xffffff},     {"yellow", 0xffff00},
    };
    const std::string lower = Lower(value);
    for (const Named& n : names)
        if (lower == n.name)
            return glm::vec4(static_cast<float>((n.rgb >> 16) & 0xff) / 255.0f,
                             static_cast<float>((n.rgb >> 8) & 0xff) / 255.0f,
                             static_cast<float>(n.rgb & 0xff) / 255.0f, 1.0f);
    return std::nullopt;
}

} // namespace platform::ui
