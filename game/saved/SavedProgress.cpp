#include "game/saved/SavedProgress.h"

#include "game/saved/SavedKeys.h"
#include "platform/prefs/Prefs.h"

#include <algorithm>

using platform::Prefs;

int32_t SavedProgress::AddToInt(std::string_view key, int32_t step) {
    // The stored type stays a 32-bit int: a sum past its range stops at the limit instead of
    // wrapping (a full purse plus a reward must not become a debt).
    const int32_t value = Saturate(static_cast<int64_t>(Prefs::GetInt(key)) + step);
    Prefs::SetInt(key, value);
    return value;
}

int32_t SavedProgress::Saturate(int64_t sum) {
    return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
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
