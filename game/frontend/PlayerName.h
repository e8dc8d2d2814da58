#pragma once
// The saved player name as screens show it. A name typed in the profile field is at most
// kMaxShown characters already; a saved value from elsewhere (an old or damaged store) can be
// anything, so control characters are dropped and the rest cut at kMaxShown characters, whole
// UTF-8 sequences only. The saved value itself is never changed.
#include <string>
#include <string_view>

namespace frontend {

inline constexpr int kMaxShownNameCharacters = 16;

std::string DisplayName(std::string_view saved);

} // namespace frontend
