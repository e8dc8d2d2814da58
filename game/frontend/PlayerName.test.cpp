/*
 * Checks DisplayName against a table of ordinary, overlong and damaged names, comparing exact
 * bytes.
 */
#include "game/frontend/PlayerName.h"

#include <gtest/gtest.h>

namespace {

TEST(PlayerName, ShownNamesDropControlCharactersAndStopAtTheLimitOnWholeCharacters) {
    // Far over the limit, so the result must be cut to 16.
    const std::string longName(10000, 'W');
    const struct {
        std::string saved, shown;
    } cases[] = {
        {"Night Owl", "Night Owl"},
        {"", ""},
        {"Ni\tght\nOwl\x7f", "NightOwl"},
        {longName, std::string(16, 'W')},
        {"\xc3\xa9" + std::string(20, 'a'), "\xc3\xa9" + std::string(15, 'a')}, // é counts as one
        {"ab\xe2\x82", "ab"},                                                   // cut sequence at the end
        {"a\xff"
         "b",
         "ab"},                                       // stray byte
        {"<color=red>X</color>", "<color=red>X</co"}, // markup stays text
    };
    // The failure message is cut to 30 bytes, so the 10000-character name does not flood the log.
    for (const auto& c : cases) EXPECT_EQ(frontend::DisplayName(c.saved), c.shown) << c.saved.substr(0, 30);
}

} // namespace
