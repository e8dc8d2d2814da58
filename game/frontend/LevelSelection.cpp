/*
 * Drives the level picker over four campaigns, indexed 0 to 3. Opening a tab and pressing a level
 * both end in Choose, which saves the level and the campaign flag through ChooseLevel and then
 * moves the selection frame. Progress comes from the saved unlocked counter of each campaign, and
 * the flags are static, so the choice outlives the panel. OnEnable re-selects the highest level of
 * the flagged campaign; OnStart opens a tab after a play press and on the first run.
 */
#include "game/frontend/LevelSelection.h"

#include "game/frontend/FrontendObjects.h"
#include "game/frontend/MMainMenu.h"
#include "game/saved/SavedKeys.h"
#include "game/saved/SavedProgress.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Describe.h"
#include "platform/ui/Button.h"

#include <algorithm>
#include <climits>

using frontend::SetShown;
using platform::Prefs;

platform::Ref<LevelSelection> LevelSelection::instance;

BL_DEFINE_COMPONENT(LevelSelection, platform::Component)

void LevelSelection::Describe(platform::Describer<LevelSelection>& d) {
    d.Field("Level", &LevelSelection::Level);
    d.Field("Level1", &LevelSelection::Level1);
    d.Field("Level2", &LevelSelection::Level2);
    d.Field("Level3", &LevelSelection::Level3);
    d.Field("missionarr", &LevelSelection::missionarr);
    d.Field("UnLockLevelNo", &LevelSelection::UnLockLevelNo);
    d.Field("UnLockLevelNo1", &LevelSelection::UnLockLevelNo1);
    d.Field("UnLockLevelNo2", &LevelSelection::UnLockLevelNo2);
    d.Field("UnLockLevelNo3", &LevelSelection::UnLockLevelNo3);
    d.Field("levelingtext1", &LevelSelection::levelingtext1);
    d.Field("levelingtext2", &LevelSelection::levelingtext2);
    d.Field("tabHighlights", &LevelSelection::tabHighlights);
    d.Property("Mission", &LevelSelection::MissionField, &LevelSelection::SetMissionField);
    d.Property("Mission1", &LevelSelection::Mission1Field, &LevelSelection::SetMission1Field);
    d.Property("Mission2", &LevelSelection::Mission2Field, &LevelSelection::SetMission2Field);
    d.Property("Mission3", &LevelSelection::Mission3Field, &LevelSelection::SetMission3Field);
    d.Property("UnlockLevelNumberCount", &LevelSelection::CountField,
               static_cast<void (LevelSelection::*)(int)>(nullptr));
    d.Op("mission1", &LevelSelection::mission1);
    d.Op("mission2", &LevelSelection::mission2);
    d.Op("mission3", &LevelSelection::mission3);
    d.Op("mission4", &LevelSelection::mission4);
    d.Op("LoadLevel", &LevelSelection::LoadLevel);
    d.Op("LoadLevel1", &LevelSelection::LoadLevel1);
    d.Op("LoadLevel2", &LevelSelection::LoadLevel2);
    d.Op("LoadLevel3", &LevelSelection::LoadLevel3);
}

bool LevelSelection::CampaignFlag(int index) { return SharedFlags::CampaignFlag(index); }

int LevelSelection::FlaggedCampaign() { return SharedFlags::FlaggedCampaign(); }

void LevelSelection::ChooseLevel(int index, int levelNum) {
    // An index out of range leaves both the saved level and the flags untouched.
    if (index < 0 || index >= SavedProgress::kCampaignCount) return;
    Prefs::SetInt(SavedProgress::KeysOfCampaign(index).level, levelNum);
    SharedFlags::FlagCampaign(index);
}

std::vector<LevelSelection::ObjectRef>& LevelSelection::ButtonsOf(int index) {
    switch (index) {
        case 1: return Level1;
        case 2: return Level2;
        case 3: return Level3;
        default: return Level;
    }
}

// Returns a reference so that OpenTab can write the clamped counter into the campaign's own field.
// An index other than 1 to 3 falls back to the first campaign, as in ButtonsOf.
int& LevelSelection::UnlockedFieldOf(int index) {
    switch (index) {
        case 1: return UnLockLevelNo1;
        case 2: return UnLockLevelNo2;
        case 3: return UnLockLevelNo3;
        default: return UnLockLevelNo;
    }
}

namespace {
// Gives null for an empty list entry, so callers need no separate test of the button.
platform::Object* ChildOf(const platform::Ref<platform::Object>& button, int child) {
    return button ? button->GetChild(child) : nullptr;
}
} // namespace

void LevelSelection::Choose(int index, int levelNum) {
    // Recorded before any button is touched, so the choice holds even when the tab's list is
    // empty.
    ChooseLevel(index, levelNum);
    const std::vector<ObjectRef>& buttons = ButtonsOf(index);
    // The previously chosen button is not remembered, so every frame in the tab is hidden before
    // one is shown.
    for (const auto& button : buttons)
        if (platform::Object* frame = ChildOf(button, 2)) frame->SetActive(false);
    // A stored level past the tab's buttons (a counter raised by wins beyond the tab's clamp, or a
    // bad saved value) is still recorded; no frame can show it.
    if (levelNum >= 0 && static_cast<std::size_t>(levelNum) < buttons.size())
        if (platform::Object* frame = ChildOf(buttons[static_cast<std::size_t>(levelNum)], 2)) frame->SetActive(true);
}

// Clamps the saved counter, unlocks the buttons up to it and chooses the highest one. It does not
// lock anything: buttons above the counter keep the state they already had.
void LevelSelection::OpenTab(int index) {
    frontend::ShowOnly(missionarr, index);
    frontend::ShowOnly(tabHighlights, index);
    const std::string_view key = SavedProgress::KeysOfCampaign(index).unlocked;
    const int bound = BoundOf(index);
    // The corrected value is saved back, not just used here: a counter of -3 becomes 0 and one of
    // 61 becomes 60.
    if (Prefs::GetInt(key) <= 0) Prefs::SetInt(key, 0);
    if (Prefs::GetInt(key) >= bound) Prefs::SetInt(key, bound);
    const int unlockedTo = Prefs::GetInt(key);
    UnlockedFieldOf(index) = unlockedTo;
    const std::vector<ObjectRef>& buttons = ButtonsOf(index);
    // Gives null past the end of the list, so a tab with fewer buttons than its counter allows
    // still opens.
    const auto at = [&](int i) -> const ObjectRef* {
        return i >= 0 && static_cast<std::size_t>(i) < buttons.size() ? &buttons[static_cast<std::size_t>(i)] : nullptr;
    };
    if (const ObjectRef* b = at(unlockedTo))
        if (platform::Object* frame = ChildOf(*b, 2)) frame->SetActive(true);
    // The bound is inclusive because levels count from 0: a counter of 7 unlocks the eight buttons
    // 0 to 7.
    for (int i = 0; i <= unlockedTo; ++i) {
        const ObjectRef* b = at(i);
        if (!b || !*b) continue;
        if (platform::Object* badge = ChildOf(*b, 1)) badge->SetActive(false);
        if (auto* button = (*b)->GetComponent<platform::ui::Button>()) button->interactable = true;
    }
    // Also stores the level and sets the campaign flag, so merely opening a tab changes what will
    // be played.
    Choose(index, unlockedTo);
}

// These names count from 1 and the index from 0, so mission3 opens index 2. The LoadLevel handlers
// below carry the index itself, and LoadLevel2 belongs to that same tab.
void LevelSelection::mission1() { OpenTab(0); }
void LevelSelection::mission2() { OpenTab(1); }
void LevelSelection::mission3() { OpenTab(2); }
void LevelSelection::mission4() { OpenTab(3); }

void LevelSelection::LoadLevel(int levelNum) { Choose(0, levelNum); }
void LevelSelection::LoadLevel1(int levelNum) { Choose(1, levelNum); }
void LevelSelection::LoadLevel2(int levelNum) { Choose(2, levelNum); }
void LevelSelection::LoadLevel3(int levelNum) { Choose(3, levelNum); }

void LevelSelection::OnEnable() {
    // Summed wide: four bad saved counters must not overflow the total.
    long long sum = SavedProgress::kCampaignCount;
    // The sum starts at the campaign count because a counter of 0 already means one open level:
    // counters of 7, 0, 0 and 0 give 11.
    for (int c = 0; c < SavedProgress::kCampaignCount; ++c)
        sum += Prefs::GetInt(SavedProgress::KeysOfCampaign(c).unlocked);
    // Clamped before the cast: four counters of 2000000000 sum to 8000000004, which an int cannot
    // hold, and end as INT_MAX.
    UnlockLevelNumberCount = static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
    const std::string shown = std::to_string(UnlockLevelNumberCount);
    if (levelingtext1) levelingtext1->text = shown;
    if (levelingtext2) levelingtext2->text = shown;
    for (int c = 0; c < SavedProgress::kCampaignCount; ++c)
        if (CampaignFlag(c)) {
            // Uses the counter as saved, without the clamp of OpenTab. Before any choice no flag
            // is set, and the loop ends without selecting a level.
            Choose(c, Prefs::GetInt(SavedProgress::KeysOfCampaign(c).unlocked));
            break;
        }
}

void LevelSelection::OnStart() {
    // The campaign played last stays open (a return from its mission keeps its flag); campaign 1
    // before any choice.
    if (MMainMenu::isplaybtn) OpenTab(FlaggedCampaign());
    instance = this;
    // A missing key reads as 0, so this runs until the 1 below has been saved. It comes after the
    // tab opened above, so on a first run the first campaign has the last word.
    if (Prefs::GetInt(SavedKeys::firsttermexe) == 0) {
        Mission = true;
        Mission1 = Mission2 = Mission3 = false;
        mission1();
        Prefs::SetInt(SavedKeys::firsttermexe, 1);
    }
}
