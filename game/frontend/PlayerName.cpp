/*
 * Copies the name one UTF-8 sequence at a time, stopping at the character limit, not at a byte
 * count.
 */
#include "game/frontend/PlayerName.h"

namespace frontend {

std::string DisplayName(std::string_view saved) {
    std::string out;
    int characters = 0;
    std::size_t i = 0;
    while (i < saved.size() && characters < kMaxShownNameCharacters) {
        const auto lead = static_cast<unsigned char>(saved[i]);
        // The lead byte gives the length: 0xC3 >> 5 is 6, so two bytes. A stray continuation byte
        // gives 0.
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        // The length test comes first and keeps the reads below inside the string.
        bool whole = length > 0 && i + length <= saved.size();
        for (std::size_t k = 1; whole && k < length; ++k)
            whole = (static_cast<unsigned char>(saved[i + k]) & 0xC0) == 0x80;
        if (!whole) { // a broken sequence: skip its first byte
            ++i;
            continue;
        }
        const bool control = length == 1 && (lead < 0x20 || lead == 0x7F);
        if (!control) {
            out.append(saved.substr(i, length));
            ++characters;
        }
        i += length;
    }
    return out;
}

} // namespace frontend
