#pragma once
// The digest of a run: one hash over what the run leaves behind, so two runs that should be the
// same can be compared by a line of output. It covers every saved key with its type and value,
// this run's analytics events in order, the frame count and game time at the end, and the final
// position, rotation and hit points of the player (and its view's rotation) and of every soldier
// (every object tagged "NPC", in scene order, by path, active or not), bit for bit.
#include <cstdint>

std::uint64_t RunDigest();
