/*
 * Lists the scenes, installs the hooks and weapon tuning, and turns a start-up choice of
 * environment or mission into the stored settings the game reads. Functions that can refuse check
 * their input before they write, so a refused choice leaves the settings as they were. The text
 * form of ChooseMission only parses and hands on to the numeric one, which finds the mission scene
 * through MissionSceneIndex.
 */
#include "content/GameContent.h"

#include "content/levels/MissionData.h"
#include "content/levels/WeaponData.h"
#include "content/maps/Environment.h"
#include "content/scenes/AiRangeScene.h"
#include "content/scenes/FirstScene.h"
#include "content/scenes/FrontScenes.h"
#include "content/scenes/MissionScene.h"
#include "game/ai/AiDebugDraw.h"
#include "game/frontend/LevelSelection.h"
#include "game/saved/SavedKeys.h"
#include "kit/effects/KitSounds.h"
#include "platform/core/ParseNumber.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <iterator>

namespace content {

// The position in this list is the build index, while MissionSceneIndex searches by name and so
// survives a reordering.
std::vector<platform::SceneEntry> BuildList() {
    return {
        {scenes::kFirstSceneName, scenes::BuildFirstScene},
        {scenes::kMainMenuSceneName, scenes::BuildMainMenuScene},
        {scenes::kMissionSceneName, scenes::BuildMissionScene},
        {scenes::kAiRangeSceneName, scenes::BuildAiRangeScene},
    };
}

void InstallGameHooks() {
    // F3 draws every soldier's senses.
    platform::RenderSystem::Get().input().Bindings().Bind("key:F3", std::string(AiDebugDraw::kToggleAction));
    // The kit's weapon and pickup sounds join the synthesised set before any scene plays them.
    KitSounds::AddToBank();
}

std::string InstallWeaponData() { return WeaponData::Install(MissionData::DefaultDir()); }

// The stored choice is tested first, so calling this again or after a pick in the menu writes
// nothing.
void EnsureEnvironmentChosen() {
    if (maps::StoredEnvironment()) return;
    platform::Prefs::SetInt(std::string(maps::EnvironmentName(maps::ChosenEnvironment())), 1);
}

bool ChooseEnvironment(const std::string& name) {
    const std::string_view keys[] = {SavedKeys::Desert, SavedKeys::City, SavedKeys::Arabic, SavedKeys::Ship};
    const auto chosen = std::find(std::begin(keys), std::end(keys), name);
    if (chosen == std::end(keys)) return false;
    platform::Prefs::SetInt(*chosen, 1);
    platform::Prefs::SetInt(SavedKeys::DefaultEnv, 1);
    // The chosen key is skipped here, or its 1 from above would be set back to 0.
    for (std::string_view key : keys)
        if (key != *chosen) platform::Prefs::SetInt(key, 0);
    return true;
}

int MissionSceneIndex() { return platform::Engine::Get().BuildIndexOf(scenes::kMissionSceneName); }

// Campaigns count from 1 here but from 0 in LevelSelection, while the level passes unchanged:
// campaign 1, level 0 becomes ChooseLevel(0, 0).
std::string ChooseMission(int campaign, int level, bool apply) {
    if (campaign < 1 || campaign > 4) return "campaign " + std::to_string(campaign) + " is not 1..4";
    if (std::string why = MissionData::Get().CheckPlayable(level); !why.empty())
        return "cannot start level " + std::to_string(level) + ": " + why;
    if (MissionSceneIndex() < 0) return "no \"Mission1\" in the build list";
    if (apply) LevelSelection::ChooseLevel(campaign - 1, level);
    return {};
}

std::string ChooseMission(const std::string& text, bool apply) {
    const auto colon = text.find(':');
    int campaign = 0, level = 0;
    // The npos test must come first: npos + 1 wraps to 0, and the whole text would be parsed as
    // the level.
    if (colon == std::string::npos || !platform::ParseNumber(std::string_view(text).substr(0, colon), campaign) ||
        !platform::ParseNumber(std::string_view(text).substr(colon + 1), level))
        return "expected CAMPAIGN:LEVEL (for example 1:0), got \"" + text + "\"";
    return ChooseMission(campaign, level, apply);
}

}  // namespace content
