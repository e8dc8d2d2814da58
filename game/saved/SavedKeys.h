#pragma once
// Every key the game keeps in the preferences store, with its type and what a read returns before
// the first write. Keys are case-sensitive and used exactly as written here ("firstattempt" and
// "FirstAttempt" are two keys). Keys built at run time (saved-run markers, kill keys, intro
// markers) come from the builders in SavedProgress.
#include <span>
#include <string_view>

enum class SavedType { Int, Float, String };

struct SavedKeyInfo {
    std::string_view key;
    SavedType type;
    std::string_view absent;  // what a read returns while the key is absent, as text
};

namespace SavedKeys {

// Currency and weapon shop.
inline constexpr std::string_view TotalEarning = "TotalEarning";
inline constexpr std::string_view firstattempt = "firstattempt";
inline constexpr std::string_view Gun = "Gun";  // also the stem of "Gun1" ... "Gun12"

// Campaign progress: chosen level and highest unlocked level of campaigns 1 to 4.
inline constexpr std::string_view Level = "Level";
inline constexpr std::string_view Level1 = "Level1";
inline constexpr std::string_view Level2 = "Level2";
inline constexpr std::string_view Level3 = "Level3";
inline constexpr std::string_view unlocked = "unlocked";
inline constexpr std::string_view unlocked2 = "unlocked2";
inline constexpr std::string_view unlocked3 = "unlocked3";
inline constexpr std::string_view unlocked4 = "unlocked4";
inline constexpr std::string_view firsttermexe = "firsttermexe";
inline constexpr std::string_view UnlockLevels = "UnlockLevels";
inline constexpr std::string_view levelsUnLocked = "levelsUnLocked";

// Environment choice.
inline constexpr std::string_view Desert = "Desert";
inline constexpr std::string_view City = "City";
inline constexpr std::string_view Arabic = "Arabic";
inline constexpr std::string_view Ship = "Ship";
inline constexpr std::string_view DefaultEnv = "DefaultEnv";
inline constexpr std::string_view FirstAttempt = "FirstAttempt";
inline constexpr std::string_view envstart = "envstart";

// Scores and statistics.
inline constexpr std::string_view Head = "Head";
inline constexpr std::string_view Body = "Body";
inline constexpr std::string_view GlobalKill = "GlobalKill";
inline constexpr std::string_view GlobalHeadShotGet = "GlobalHeadShotGet";
inline constexpr std::string_view currentlevelobjkill = "currentlevelobjkill";

// Consumables and picked-up enemy guns.
inline constexpr std::string_view koibhi = "koibhi";
inline constexpr std::string_view bombshomb = "bombshomb";
inline constexpr std::string_view Amoo = "Amoo";
inline constexpr std::string_view MediaKitsReset = "MediaKitsReset";
inline constexpr std::string_view ResetBool = "ResetBool";
inline constexpr std::string_view M4 = "M4";
inline constexpr std::string_view MP5 = "MP5";
inline constexpr std::string_view AK47 = "AK47";

// Settings and profile.
inline constexpr std::string_view Volume = "Volume";
inline constexpr std::string_view nameIs = "nameIs";
inline constexpr std::string_view gunsUnLocked = "gunsUnLocked";
inline constexpr std::string_view nextClick = "nextClick";

// Advertising consent and ad configuration.
inline constexpr std::string_view ConsentAd = "ConsentAd";
inline constexpr std::string_view GameId = "GameId";
inline constexpr std::string_view ConsentValue = "ConsentValue";

// The shooter kit's own key; no screen of the game writes it.
inline constexpr std::string_view GameType = "Game Type";

// Stems and defaults of the keys built at run time.
inline constexpr std::string_view SavedSuffix = "Saved";                 // mission name + "Saved"
inline constexpr std::string_view DefaultMissionName = "Mission1";
inline constexpr std::string_view DefaultIntroName = "IntroMissionOne";  // MissionIntro.missionName

// Value written by every presence marker; only its presence is ever tested.
inline constexpr int PresenceMarker = 6676;

// Every fixed key, once, in table order ("Gun1" ... "Gun12" included).
std::span<const SavedKeyInfo> All();
// The entry of a fixed key; nullptr for a key built at run time or unknown.
const SavedKeyInfo* Find(std::string_view key);

}  // namespace SavedKeys
