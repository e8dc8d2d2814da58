#pragma once
// Reads the whole of a text as one number: no spaces, no sign other than a leading minus, nothing
// after it. False (and `out` unspecified) for anything else, an empty text and out-of-range values.
#include <charconv>
#include <string_view>
#include <system_error>

namespace platform {

template <class T>
bool ParseNumber(std::string_view text, T& out) {
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace platform
