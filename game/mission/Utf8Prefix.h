#pragma once
// Typewriters show a text character by character; a character is a UTF-8 code point, so a
// multi-byte letter never appears half typed.
#include <cstddef>
#include <string>
#include <string_view>

// Number of code points in `text` (a stray continuation byte counts as its own character).
std::size_t Utf8Length(std::string_view text);
// The first `count` code points of `text` (all of it when it has fewer).
std::string Utf8Prefix(std::string_view text, std::size_t count);
