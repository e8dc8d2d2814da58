#pragma once
// Physics layers the characters and their senses agree on. A character's sight ray tests layers
// 0, 10, 11, 13 and 20 (mask 1059841): open-world geometry, character bodies, the player, hit
// boxes and solid cover.
namespace characterlayers {
inline constexpr int kWorld = 0;
inline constexpr int kCharacterBody = 10;
inline constexpr int kPlayer = 11;
inline constexpr int kHitBox = 13;
inline constexpr int kSolidCover = 20;
inline constexpr unsigned kSightMask = 1059841u;
static_assert(kSightMask == ((1u << kWorld) | (1u << kCharacterBody) | (1u << kPlayer) | (1u << kHitBox) |
                             (1u << kSolidCover)));
}  // namespace characterlayers
