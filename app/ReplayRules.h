#pragma once
// The version of the game's rules a replay is recorded under. A replay plays the same only in a
// build that plays the same; when a change alters how runs end, tools/record-replays raises this
// number as it records the kept runs again, so a player's replay from before the change is refused
// with a clear message instead of playing differently. Ordinary commits leave it, and the kept
// recordings, as they are.
#include <cstdint>

inline constexpr std::uint32_t kReplayRules = 2;
