/*
 * Turns button presses into panels shown or hidden, saved keys, click sounds and analytics events.
 * Describe registers the references and handlers by name. OnCreate runs before OnStart and may
 * call PlayButton itself; OnStart then resets what belongs to a single visit, isplaybtn included.
 * Choices that must outlive the scene go through Prefs, while Instance, isplaybtn and
 * activeObjectIdx are statics shared by successive menu components. The environment buttons end in
 * ChooseEnvironment and the locked ones in PressLocked, and of those two helpers just the first
 * writes keys.
 */
#include "game/frontend/MMainMenu.h"

#include "game/frontend/FrontendObjects.h"
#include "game/frontend/GunSelection.h"
#include "game/frontend/ScalePulse.h"
#include "game/mission/CustomAnalytics.h"
#include "game/saved/SavedKeys.h"
#include "game/saved/SavedVolume.h"
#include "kit/LevelLoader.h"
#include "platform/app/App.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Describe.h"

#include <algorithm>

using frontend::SetShown;
using platform::Prefs;

platform::Ref<MMainMenu> MMainMenu::Instance;

BL_DEFINE_COMPONENT(MMainMenu, platform::Component)

void MMainMenu::Describe(platform::Describer<MMainMenu>& d) {
    d.Field("anim", &MMainMenu::anim);
    d.Field("MainmenuPanel", &MMainMenu::MainmenuPanel);
    d.Field("menuPanel", &MMainMenu::menuPanel);
    d.Field("missionPanel", &MMainMenu::missionPanel);
    d.Field("Gunselection", &MMainMenu::Gunselection);
    d.Field("gunholdpanel", &MMainMenu::gunholdpanel);
    d.Field("GunHoldNext", &MMainMenu::GunHoldNext);
    d.Field("EnvHold", &MMainMenu::EnvHold);
    d.Field("NextBtn", &MMainMenu::NextBtn);
    d.Field("startButton", &MMainMenu::startButton);
    d.Field("SettingPen", &MMainMenu::SettingPen);
    d.Field("ExitPanel", &MMainMenu::ExitPanel);
    d.Field("RankPanel", &MMainMenu::RankPanel);
    d.Field("userprofilepanel", &MMainMenu::userprofilepanel);
    d.Field("inputtext", &MMainMenu::inputtext);
    d.Field("headertext", &MMainMenu::headertext);
    d.Field("currency", &MMainMenu::currency);
    d.Field("moneytext", &MMainMenu::moneytext);
    d.Field("mapbutton", &MMainMenu::mapbutton);
    d.Field("BorderimgArabic", &MMainMenu::BorderimgArabic);
    d.Field("BorderimgCity", &MMainMenu::BorderimgCity);
    d.Field("BorderimgDesert", &MMainMenu::BorderimgDesert);
    d.Field("BorderimgShipment", &MMainMenu::BorderimgShipment);
    d.Field("LockedBtn1", &MMainMenu::LockedBtn1);
    d.Field("LockedBtn2", &MMainMenu::LockedBtn2);
    d.Field("LockedBtn3", &MMainMenu::LockedBtn3);
    d.Field("LockedBTnpanel", &MMainMenu::LockedBTnpanel);
    d.Field("LockedBTnpanel1", &MMainMenu::LockedBTnpanel1);
    d.Field("desertenv", &MMainMenu::desertenv);
    d.Field("nextpanel", &MMainMenu::nextpanel);
    d.Field("Left", &MMainMenu::Left);
    d.Field("audioSource", &MMainMenu::audioSource);
    // Clips are shared pointers to loaded sounds, so they are described by name: the getter
    // returns the clip's name and the setter looks that name up in the SoundBank.
    d.Property("nextButtonAudioClip", &MMainMenu::NextClipName, &MMainMenu::SetNextClipName);
    d.Property("backButtonAudioClip", &MMainMenu::BackClipName, &MMainMenu::SetBackClipName);
    d.Field("missionNames", &MMainMenu::missionNames);
    d.Field("moreAppsUrl", &MMainMenu::moreAppsUrl);
    // No setter is given for this index or the next one. The cast gives the null pointer a member
    // function type, which a bare nullptr does not carry.
    d.Property("missionIndex", &MMainMenu::missionIndexValue, static_cast<void (MMainMenu::*)(int)>(nullptr));
    d.Property("vehicleindex", &MMainMenu::vehicleIndex, static_cast<void (MMainMenu::*)(int)>(nullptr));
    // isplaybtn and activeObjectIdx are static, so their addresses are plain pointers and not
    // pointers to members. The small accessor methods let them be described like instance state;
    // setting one through any menu changes it for all.
    d.Property("isplaybtn", &MMainMenu::IsPlayBtnField, &MMainMenu::SetIsPlayBtnField);
    d.Property("activeObjectIdx", &MMainMenu::ActiveObjectIdxField, &MMainMenu::SetActiveObjectIdxField);
    d.Op("PlayButton", &MMainMenu::PlayButton);
    d.Op("rankbtn", &MMainMenu::rankbtn);
    d.Op("userprofilebtn", &MMainMenu::userprofilebtn);
    d.Op("userprofileCrossbtn", &MMainMenu::userprofileCrossbtn);
    d.Op("BackButton", &MMainMenu::BackButton);
    d.Op("StartButton", &MMainMenu::StartButton);
    d.Op("LoadNewGame", &MMainMenu::LoadNewGame);
    d.Op("EnableExitPanel", &MMainMenu::EnableExitPanel);
    d.Op("YesExitButton", &MMainMenu::YesExitButton);
    d.Op("NoExitButton", &MMainMenu::NoExitButton);
    d.Op("EnableSettingPanel", &MMainMenu::EnableSettingPanel);
    d.Op("GunShop", &MMainMenu::GunShop);
    d.Op("HomeMainmenu", &MMainMenu::HomeMainmenu);
    d.Op("BackButtonLevel", &MMainMenu::BackButtonLevel);
    d.Op("firstlevelbtn", &MMainMenu::firstlevelbtn);
    d.Op("MoreApps", &MMainMenu::MoreApps);
    d.Op("RateUs", &MMainMenu::RateUs);
    d.Op("NextVehicle", &MMainMenu::NextVehicle);
    d.Op("PreviousVehicle", &MMainMenu::PreviousVehicle);
    d.Op("ArabicEnv", &MMainMenu::ArabicEnv);
    d.Op("ShipmentEnv", &MMainMenu::ShipmentEnv);
    d.Op("CityEnv", &MMainMenu::CityEnv);
    d.Op("DesertEnv", &MMainMenu::DesertEnv);
    d.Op("LockedBtnPress1", &MMainMenu::LockedBtnPress1);
    d.Op("LockedBtnPress2", &MMainMenu::LockedBtnPress2);
    d.Op("LockedBtnPress3", &MMainMenu::LockedBtnPress3);
    d.Op("ForwardClick", &MMainMenu::ForwardClick);
    d.Op("BackClick", &MMainMenu::BackClick);
}

namespace {
// An unset clip gives an empty name, so describing a menu without sounds does not dereference
// null.
std::string ClipName(const std::shared_ptr<const platform::AudioClip>& clip) {
    return clip ? clip->Name() : std::string();
}
} // namespace

std::string MMainMenu::NextClipName() const { return ClipName(nextButtonAudioClip); }
void MMainMenu::SetNextClipName(std::string name) { nextButtonAudioClip = platform::SoundBank::Find(name); }
std::string MMainMenu::BackClipName() const { return ClipName(backButtonAudioClip); }
void MMainMenu::SetBackClipName(std::string name) { backButtonAudioClip = platform::SoundBank::Find(name); }

void MMainMenu::OnCreate() {
    // A key that was never saved reads as 0, so a new player enters here once and starts with
    // 1000. The marker is written as 1 in the same step; without it each menu load would put the
    // balance back to 1000.
    if (Prefs::GetInt(SavedKeys::firstattempt) == 0) {
        Prefs::SetInt(SavedKeys::TotalEarning, 1000);
        Prefs::SetInt(SavedKeys::firstattempt, 1);
    }
    // The flag is static and outlives the scene, so it has to be cleared after use, or the next
    // menu load would open the shop again. PlayButton hides the home panel and shows the shop; the
    // map button is hidden here because PlayButton does not touch it.
    if (SharedFlags::nextclick) {
        PlayButton();
        SetShown(mapbutton, false);
        SharedFlags::nextclick = false;
    }
    // Set last, so the PlayButton call above runs while Instance does not yet point to this menu.
    // Whatever that path calls must not rely on Instance. A menu loaded later replaces the
    // reference.
    Instance = this;
}

void MMainMenu::OnStart() {
    // Both counters are saved keys and would otherwise carry over from the previous visit, so each
    // menu start puts them back to 0.
    Prefs::SetInt(SavedKeys::levelsUnLocked, 0);
    Prefs::SetInt(SavedKeys::gunsUnLocked, 0);
    // Also undoes the true that PlayButton leaves when OnCreate opened the shop directly.
    isplaybtn = false;
    ApplySavedVolume();
    ShowCurrency();
}

// Copies the saved balance into whichever of the two labels is set. The texts are a snapshot:
// after a later change of TotalEarning they stay as they are until this runs again.
void MMainMenu::ShowCurrency() {
    const std::string shown = std::to_string(Prefs::GetInt(SavedKeys::TotalEarning));
    if (currency) currency->text = shown;
    if (moneytext) moneytext->text = shown;
}

// Stays silent when either the source or the clip is unset, so handlers can call it without checks
// of their own.
void MMainMenu::ForwardClick() {
    if (audioSource && nextButtonAudioClip) audioSource->PlayOneShot(nextButtonAudioClip);
}
void MMainMenu::BackClick() {
    if (audioSource && backButtonAudioClip) audioSource->PlayOneShot(backButtonAudioClip);
}

void MMainMenu::PlayButton() {
    isplaybtn = true;
    SetShown(MainmenuPanel, false);
    SetShown(Gunselection, true);
    ForwardClick();
    // The trailing space is part of the event name. With the empty second argument the recorded
    // event is "level_started_Play _", so trimming the text would change the event that gets
    // counted.
    CustomAnalytics::logLevelStarted("Play ", "");
}

void MMainMenu::rankbtn() { SetShown(RankPanel, true); }

void MMainMenu::userprofilebtn() {
    SetShown(userprofilepanel, true);
    SetShown(LockedBTnpanel, false);
    SetShown(LockedBTnpanel1, false);
    SetShown(gunholdpanel, false);
    SetShown(EnvHold, false);
    SetShown(startButton, true);
    SetShown(SettingPen, false);
}

void MMainMenu::userprofileCrossbtn() {
    // With no input field the header keeps its present text, and that text is saved again below.
    // With no header an empty name is saved, even if something was typed.
    if (headertext && inputtext) headertext->text = inputtext->text();
    Prefs::SetString(SavedKeys::nameIs, headertext ? headertext->text : std::string());
    SetShown(userprofilepanel, false);
}

void MMainMenu::BackButton() {
    BackClick();
    SetShown(EnvHold, false);
    SetShown(menuPanel, true);
}

void MMainMenu::StartButton() {
    isplaybtn = false;
    SetShown(startButton, true);
    SetShown(menuPanel, false);
    // This saved key is separate from SharedFlags::nextclick, the in-memory flag that OnCreate
    // reads; clearing one leaves the other as it was.
    Prefs::SetInt(SavedKeys::nextClick, 0);
    // FirstAttempt differs from the firstattempt key of OnCreate in case alone, and the two are
    // independent. This one makes Desert the starting environment once; later presses leave the
    // player's choice untouched.
    if (Prefs::GetInt(SavedKeys::FirstAttempt) == 0) {
        Prefs::SetInt(SavedKeys::Desert, 1);
        Prefs::SetInt(SavedKeys::FirstAttempt, 1);
    }
}

// Starts the mission named at missionIndex as a fresh game. The saved entry stored under the
// mission name plus SavedSuffix is deleted before the load, so the mission does not start with
// that entry present.
void MMainMenu::LoadNewGame() {
    if (anim) anim->SetEnabled(false);
    SetShown(menuPanel, false);
    SetShown(missionPanel, false);
    // The negative test comes first because the cast would turn -1 into a huge unsigned value. An
    // empty list fails too, as 0 >= 0: the error is logged, and no key is deleted and no level
    // loaded.
    if (missionIndex < 0 || static_cast<std::size_t>(missionIndex) >= missionNames.size()) {
        platform::Log::Error("MMainMenu.LoadNewGame: no mission name at index " + std::to_string(missionIndex));
        return;
    }
    const std::string& mission = missionNames[static_cast<std::size_t>(missionIndex)];
    Prefs::DeleteKey(mission + std::string(SavedKeys::SavedSuffix));
    LevelLoader::Load(mission);
}

void MMainMenu::EnableExitPanel() {
    ForwardClick();
    SetShown(SettingPen, false);
    SetShown(ExitPanel, true);
    CustomAnalytics::logLevelStarted("Exit", "");
}

void MMainMenu::YesExitButton() {
    // The event is logged before the quit is requested, so recording it does not depend on
    // anything running after Quit.
    CustomAnalytics::logLevelStarted("Exit_Yes", "");
    platform::App::Quit();
}

void MMainMenu::NoExitButton() {
    BackClick();
    SetShown(ExitPanel, false);
    CustomAnalytics::logLevelStarted("Exit_No", "");
}

void MMainMenu::EnableSettingPanel() {
    SetShown(LockedBTnpanel, false);
    SetShown(LockedBTnpanel1, false);
    ForwardClick();
    SetShown(EnvHold, false);
    SetShown(gunholdpanel, false);
    SetShown(SettingPen, true);
    SetShown(GunHoldNext, true);
}

void MMainMenu::GunShop() {
    SetShown(LockedBTnpanel, false);
    SetShown(LockedBTnpanel1, false);
    CustomAnalytics::logLevelStarted("MainMenu", "Shoping");
    SetShown(NextBtn, false);
    SetShown(EnvHold, false);
    SetShown(GunHoldNext, false);
}

void MMainMenu::HomeMainmenu() {
    SetShown(MainmenuPanel, true);
    SetShown(gunholdpanel, false);
    // The shop may not exist yet, so its part is skipped when the instance is null. Otherwise its
    // buttons go back to play shown and buy hidden, and every gun in the list is hidden.
    if (GunSelection* shop = GunSelection::instance.get()) {
        SetShown(shop->BuyButton, false);
        SetShown(shop->playButton, true);
        for (const auto& gun : shop->GunList) SetShown(gun, false);
    }
}

void MMainMenu::BackButtonLevel() {
    BackClick();
    SetShown(EnvHold, true);
}

void MMainMenu::firstlevelbtn() {
    // Moves envstart from 2 to 3 and leaves any other value alone. DesertEnv makes the step from 1
    // to 2, so this has an effect only after that step.
    if (Prefs::GetInt(SavedKeys::envstart) == 2) Prefs::SetInt(SavedKeys::envstart, 3);
}

void MMainMenu::MoreApps() {
    platform::App::OpenUrl(moreAppsUrl);
    CustomAnalytics::logLevelStarted("More ", "");
}

void MMainMenu::RateUs() { CustomAnalytics::logLevelStarted("Rate ", ""); }

// Shows the page at activeObjectIdx, not vehicleindex, so both arrow handlers copy their index
// into it before calling this.
void MMainMenu::ShowPage() { frontend::ShowOnly(nextpanel, activeObjectIdx); }

// Steps this component's own counter and copies it to the static page index. With three pages,
// last is 2: a press at 2 gives 3, which is over the end, so both indexes return to 2 and the last
// page stays shown.
void MMainMenu::NextVehicle() {
    ++vehicleindex;
    activeObjectIdx = vehicleindex;
    SetShown(Left, true);
    const int last = static_cast<int>(nextpanel.size()) - 1;
    if (vehicleindex > last) vehicleindex = activeObjectIdx = last;
    ShowPage();
}

void MMainMenu::PreviousVehicle() {
    --vehicleindex;
    activeObjectIdx = vehicleindex;
    // Going back from page 0 gives -1, and both indexes are put back to 0, so the carousel stops
    // at the first page and does not wrap round.
    if (vehicleindex < 0) vehicleindex = activeObjectIdx = 0;
    ShowPage();
}

// Shared by the four environment handlers. The frame has to be one of the four Borderimg members
// themselves, since it is recognised by address below. The two flags carry the differences:
// DesertEnv lets the tween run on, and CityEnv alone hides LockedBtn1.
void MMainMenu::ChooseEnvironment(std::string_view key, const ObjectRef& frame, bool stopDesertTween,
                                  bool hideLockedBtn1) {
    if (stopDesertTween && desertenv)
        if (auto* pulse = desertenv->GetComponent<ScalePulse>()) pulse->SetEnabled(false);
    // Compares addresses, not the objects referred to. Passing a copy of a member would match none
    // of the four and hide every frame.
    for (const ObjectRef* f : {&BorderimgArabic, &BorderimgCity, &BorderimgDesert, &BorderimgShipment})
        SetShown(*f, f == &frame);
    if (hideLockedBtn1) SetShown(LockedBtn1, false);
    SetShown(LockedBtn2, false);
    SetShown(LockedBtn3, false);
    // The chosen key first, with "DefaultEnv", then the other three: exactly one stays 1.
    Prefs::SetInt(key, 1);
    // With Arabic chosen, Arabic and DefaultEnv are 1 and the loop writes 0 to City, Desert and
    // Ship. As the chosen key is written before the loop, at no point are all four 0.
    Prefs::SetInt(SavedKeys::DefaultEnv, 1);
    for (std::string_view env : {SavedKeys::City, SavedKeys::Arabic, SavedKeys::Desert, SavedKeys::Ship})
        if (env != key) Prefs::SetInt(env, 0);
    SetShown(LockedBTnpanel, false);
    SetShown(LockedBTnpanel1, false);
}

void MMainMenu::ArabicEnv() { ChooseEnvironment(SavedKeys::Arabic, BorderimgArabic, true, false); }
void MMainMenu::ShipmentEnv() { ChooseEnvironment(SavedKeys::Ship, BorderimgShipment, true, false); }
void MMainMenu::CityEnv() { ChooseEnvironment(SavedKeys::City, BorderimgCity, true, true); }
void MMainMenu::DesertEnv() {
    // Runs before the common work and changes envstart only from 1 to 2; firstlevelbtn makes the
    // next step.
    if (Prefs::GetInt(SavedKeys::envstart) == 1) Prefs::SetInt(SavedKeys::envstart, 2);
    ChooseEnvironment(SavedKeys::Desert, BorderimgDesert, false, false);
}

// Marks one locked button and swaps the two notices. No key is written, so the environment saved
// earlier remains the chosen one. As in ChooseEnvironment, the button is matched by address and
// must be the member itself.
void MMainMenu::PressLocked(const ObjectRef& shown, const ObjectRef& notice, const ObjectRef& otherNotice) {
    for (const ObjectRef* h : {&LockedBtn1, &LockedBtn2, &LockedBtn3}) SetShown(*h, h == &shown);
    SetShown(BorderimgArabic, false);
    SetShown(BorderimgCity, false);
    SetShown(BorderimgDesert, false);
    SetShown(notice, true);
    SetShown(otherNotice, false);
}

void MMainMenu::LockedBtnPress1() { PressLocked(LockedBtn1, LockedBTnpanel, LockedBTnpanel1); }
void MMainMenu::LockedBtnPress2() { PressLocked(LockedBtn2, LockedBTnpanel, LockedBTnpanel1); }
// The first two buttons share LockedBTnpanel; this one swaps the arguments, so LockedBTnpanel1 is
// shown and the other notice is hidden.
void MMainMenu::LockedBtnPress3() { PressLocked(LockedBtn3, LockedBTnpanel1, LockedBTnpanel); }
