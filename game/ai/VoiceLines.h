#pragma once
// The spoken lines a character gets: stay, follow, move-to, jokes, taunts and alert calls, all in
// one voice.
#include <string_view>

class AI;

namespace voicelines {

// Gives the agent every line of `voice`; roles without lines are left empty.
void Assign(AI& ai, std::string_view voice = "soldier1");

}  // namespace voicelines
