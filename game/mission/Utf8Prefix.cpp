#include "game/mission/Utf8Prefix.h"

namespace {
// Bytes of the code point starting at `i`: its lead byte's length, cut at the end of the text and
// at the first byte that is not a continuation byte.
std::size_t CharBytes(std::string_view text, std::size_t i) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    std::size_t n = 1;
    if (lead >= 0xF0) n = 4;
    else if (lead >= 0xE0) n = 3;
    else if (lead >= 0xC0) n = 2;
    std::size_t len = 1;
    while (len < n && i + len < text.size() && (static_cast<unsigned char>(text[i + len]) & 0xC0) == 0x80) ++len;
    return len;
}
} // namespace

std::size_t Utf8Length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); i += CharBytes(text, i)) ++count;
    return count;
}

std::string Utf8Prefix(std::string_view text, std::size_t count) {
    std::size_t i = 0;
    for (std::size_t c = 0; c < count && i < text.size(); ++c) i += CharBytes(text, i);
    return std::string(text.substr(0, i));
}
