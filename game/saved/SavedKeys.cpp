/*
 * Holds the fixed preference keys in one constant table, which All hands out whole and Find
 * searches from the front.
 */
#include "game/saved/SavedKeys.h"

#include <array>

namespace SavedKeys {
namespace {

// Shorthand for the commonest entry. The views are stored as they are, so the key text must
// outlive the table, as string literals do.
constexpr SavedKeyInfo I(std::string_view key, std::string_view absent = "0") {
    return {key, SavedType::Int, absent};
}

// The array takes its size from this list, so a new key needs just its own entry.
constexpr std::array kTable{
    I(TotalEarning), I(firstattempt),
    I("Gun1"), I("Gun2"), I("Gun3"), I("Gun4"), I("Gun5"), I("Gun6"),
    I("Gun7"), I("Gun8"), I("Gun9"), I("Gun10"), I("Gun11"), I("Gun12"),
    I(Gun),
    I(Level), I(Level1), I(Level2), I(Level3),
    I(unlocked), I(unlocked2), I(unlocked3), I(unlocked4),
    I(firsttermexe), I(UnlockLevels), I(levelsUnLocked),
    I(Desert), I(City), I(Arabic), I(Ship), I(DefaultEnv), I(FirstAttempt), I(envstart),
    I(Head), I(Body), I(GlobalKill), I(GlobalHeadShotGet), I(currentlevelobjkill),
    I(koibhi), I(bombshomb), I(Amoo), I(MediaKitsReset), I(ResetBool), I(M4), I(MP5), I(AK47),
    SavedKeyInfo{Volume, SavedType::Float, "0"},
    SavedKeyInfo{nameIs, SavedType::String, ""},
    I(gunsUnLocked), I(nextClick),
    I(ConsentAd), SavedKeyInfo{GameId, SavedType::String, ""}, I(ConsentValue),
    I(GameType),
};

}  // namespace

std::span<const SavedKeyInfo> All() { return kTable; }

// The result points into the static table, so it stays valid and must not be freed.
const SavedKeyInfo* Find(std::string_view key) {
    for (const SavedKeyInfo& k : kTable)
        if (k.key == key) return &k;
    return nullptr;
}

}  // namespace SavedKeys
