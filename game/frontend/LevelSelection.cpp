#include "game/frontend/LevelSelection.h"

#include "game/saved/SavedKeys.h"
#include "game/saved/SavedProgress.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Describe.h"

platform::Ref<LevelSelection> LevelSelection::instance;

BL_DEFINE_COMPONENT(LevelSelection, platform::Component)

void LevelSelection::Describe(platform::Describer<LevelSelection>& d) {
    d.Field("Level", &LevelSelection::Level);
    d.Field("Level1", &LevelSelection::Level1);
    d.Field("Level2", &LevelSelection::Level2);
    d.Field("Level3", &LevelSelection::Level3);
    d.Op("LoadLevel", &LevelSelection::LoadLevel);
    d.Op("LoadLevel1", &LevelSelection::LoadLevel1);
    d.Op("LoadLevel2", &LevelSelection::LoadLevel2);
    d.Op("LoadLevel3", &LevelSelection::LoadLevel3);
}

bool LevelSelection::CampaignFlag(int index) {
    switch (index) {
    case 0: return Mission;
    case 1: return Mission1;
    case 2: return Mission2;
    case 3: return Mission3;
    default: return false;
    }
}

void LevelSelection::ChooseLevel(int index, int levelNum) {
    if (index < 0 || index >= SavedProgress::kCampaignCount) return;
    platform::Prefs::SetInt(SavedProgress::KeysOfCampaign(index).level, levelNum);
    Mission = index == 0;
    Mission1 = index == 1;
    Mission2 = index == 2;
    Mission3 = index == 3;
}

void LevelSelection::OnStart() {
    const bool firstRun = platform::Prefs::GetInt(SavedKeys::firsttermexe) == 0;
    if (firstRun) {
        Mission = true;
        Mission1 = Mission2 = Mission3 = false;
    }
    if (firstRun) platform::Prefs::SetInt(SavedKeys::firsttermexe, 1);
}

void LevelSelection::Choose(int index, int levelNum, const std::vector<platform::Ref<platform::Object>>& buttons) {
    ChooseLevel(index, levelNum);
    auto frameOf = [](const platform::Ref<platform::Object>& button) -> platform::Object* {
        return button ? button->GetChild(2) : nullptr;
    };
    for (const auto& button : buttons)
        if (platform::Object* frame = frameOf(button)) frame->SetActive(false);
    if (levelNum >= 0 && static_cast<std::size_t>(levelNum) < buttons.size())
        if (platform::Object* frame = frameOf(buttons[static_cast<std::size_t>(levelNum)])) frame->SetActive(true);
}

void LevelSelection::LoadLevel(int levelNum) { Choose(0, levelNum, Level); }
void LevelSelection::LoadLevel1(int levelNum) { Choose(1, levelNum, Level1); }
void LevelSelection::LoadLevel2(int levelNum) { Choose(2, levelNum, Level2); }
void LevelSelection::LoadLevel3(int levelNum) { Choose(3, levelNum, Level3); }
