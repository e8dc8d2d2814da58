/*
 * Applies the shared rules for saved keys: adding to a counter, choosing a campaign's keys,
 * building key names and setting presence markers.
 */
#include "game/saved/SavedProgress.h"

#include "game/saved/SavedKeys.h"
#include "platform/prefs/Prefs.h"

using platform::Prefs;

// The sum is formed unsigned, where wrapping is defined: 2147483647 plus 1 is stored as
// -2147483648.
int32_t SavedProgress::AddToInt(std::string_view key, int32_t step) {
    // Wrap like the stored 32-bit int would rather than overflow.
    const int32_t value = static_cast<int32_t>(static_cast<uint32_t>(Prefs::GetInt(key)) + static_cast<uint32_t>(step));
    Prefs::SetInt(key, value);
    return value;
}

CampaignKeys SavedProgress::KeysOfCampaign(int index) {
    static constexpr std::array<CampaignKeys, kCampaignCount> keys{{
        {SavedKeys::Level, SavedKeys::unlocked},
        {SavedKeys::Level1, SavedKeys::unlocked2},
        {SavedKeys::Level2, SavedKeys::unlocked3},
        {SavedKeys::Level3, SavedKeys::unlocked4},
    }};
    // Checked before the cast below, which would turn -1 into a huge index.
    if (index < 0 || index >= kCampaignCount) index = 0;
    return keys[static_cast<std::size_t>(index)];
}

std::string SavedProgress::KillKey(std::string_view objectName) {
    // Keeps the unsigned subtraction below from wrapping for short names, such as 3 - 7.
    if (objectName.size() <= kCloneSuffixLength) return {};
    return std::string(objectName.substr(0, objectName.size() - kCloneSuffixLength));
}

std::string SavedProgress::SavedRunKey(std::string_view missionName) {
    return std::string(missionName) + std::string(SavedKeys::SavedSuffix);
}

void SavedProgress::SetMarker(std::string_view key) { Prefs::SetInt(key, SavedKeys::PresenceMarker); }

// The value is not looked at, so even a stored 0 counts as set.
bool SavedProgress::HasMarker(std::string_view key) { return Prefs::HasKey(key); }
