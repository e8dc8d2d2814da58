#pragma once
// Small helpers over the preferences store for the rules every writer of saved keys shares. The
// values themselves live only in the store: nothing here keeps a copy.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The chosen-level and highest-unlocked keys of one campaign.
struct CampaignKeys {
    std::string_view level;
    std::string_view unlocked;
};

class SavedProgress {
public:
    static constexpr int kCampaignCount = 4;
    // Suffix the engine appends to the name of every copy of a template: "(Clone)".
    static constexpr std::size_t kCloneSuffixLength = 7;

    // Read the int under `key` (0 when absent), add `step`, write it back; returns the new value.
    // The sum saturates at the int's limits. Every writer that adds to or takes from a counter
    // (the currency above all: kills, head shots, rewards, purchases) goes through here; the
    // writes of one event (a kill, a purchase) share one platform::Prefs::Batch, one commit.
    static int32_t AddToInt(std::string_view key, int32_t step);
    // A sum of saved ints held to the int's range.
    static int32_t Saturate(int64_t sum);

    // Keys of campaign `index`, 0..3 (campaign 1 to 4): "Level"/"unlocked", "Level1"/"unlocked2",
    // "Level2"/"unlocked3", "Level3"/"unlocked4". Out-of-range indices give campaign 1's keys.
    static CampaignKeys KeysOfCampaign(int index);

    // The key that records a killed enemy: the dead copy's object name without its last 7
    // characters, which is its template's name. Names of 7 characters or fewer give "".
    static std::string KillKey(std::string_view objectName);
    // mission name + "Saved": present while a saved run of that mission exists.
    static std::string SavedRunKey(std::string_view missionName);

    // Presence markers: written as 6676, only ever tested for presence.
    static void SetMarker(std::string_view key);
    static bool HasMarker(std::string_view key);
};
