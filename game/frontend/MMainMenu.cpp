#include "game/frontend/MMainMenu.h"

#include "game/saved/SavedKeys.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Describe.h"

platform::Ref<MMainMenu> MMainMenu::Instance;

BL_DEFINE_COMPONENT(MMainMenu, platform::Component)

void MMainMenu::Describe(platform::Describer<MMainMenu>& d) {
    d.Op("DesertEnv", &MMainMenu::DesertEnv);
    d.Op("CityEnv", &MMainMenu::CityEnv);
    d.Op("ArabicEnv", &MMainMenu::ArabicEnv);
    d.Op("ShipmentEnv", &MMainMenu::ShipmentEnv);
    d.Op("StartButton", &MMainMenu::StartButton);
}

void MMainMenu::ChooseEnvironment(std::string_view key) {
    for (std::string_view env : {SavedKeys::Arabic, SavedKeys::City, SavedKeys::Desert, SavedKeys::Ship})
        platform::Prefs::SetInt(env, env == key ? 1 : 0);
    platform::Prefs::SetInt(SavedKeys::DefaultEnv, 1);
}

void MMainMenu::DesertEnv() {
    if (platform::Prefs::GetInt(SavedKeys::envstart) == 1) platform::Prefs::SetInt(SavedKeys::envstart, 2);
    ChooseEnvironment(SavedKeys::Desert);
}
void MMainMenu::CityEnv() { ChooseEnvironment(SavedKeys::City); }
void MMainMenu::ArabicEnv() { ChooseEnvironment(SavedKeys::Arabic); }
void MMainMenu::ShipmentEnv() { ChooseEnvironment(SavedKeys::Ship); }

void MMainMenu::OnCreate() {
    if (platform::Prefs::GetInt(SavedKeys::firstattempt) == 0) {
        platform::Prefs::SetInt(SavedKeys::TotalEarning, 1000);
        platform::Prefs::SetInt(SavedKeys::firstattempt, 1);
    }
    Instance = this;
}

void MMainMenu::OnStart() {
    platform::Prefs::SetInt(SavedKeys::levelsUnLocked, 0);
    platform::Prefs::SetInt(SavedKeys::gunsUnLocked, 0);
}

void MMainMenu::StartButton() {
    platform::Prefs::SetInt(SavedKeys::nextClick, 0);
    if (platform::Prefs::GetInt(SavedKeys::FirstAttempt) == 0) {
        platform::Prefs::SetInt(SavedKeys::Desert, 1);
        platform::Prefs::SetInt(SavedKeys::FirstAttempt, 1);
    }
}
