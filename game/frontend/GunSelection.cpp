/*
 * Runs the weapon shop's screen from saved values. The arrow and thumbnail handlers move the
 * static activeObjectIdx and switch models, cards and price at once, while OnUpdate redraws the
 * arrows, buttons and balance from that index. Buying goes through ShowDialogs, which takes the
 * price and writes the ownership key; Play falls back to it for a locked gun and otherwise saves
 * the gun and swaps panels of MMainMenu. The menu is reached through a static reference that may
 * be empty, and its panels are then left alone.
 */
#include "game/frontend/GunSelection.h"

#include "game/frontend/FrontendObjects.h"
#include "game/frontend/MMainMenu.h"
#include "game/saved/SavedKeys.h"
#include "game/saved/SavedProgress.h"
#include "game/saved/SavedVolume.h"
#include "kit/weapons/WeaponCatalogue.h"
#include "platform/app/App.h"
#include "platform/audio/AudioListener.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Describe.h"
#include "platform/time/Time.h"

using frontend::SetShown;
using frontend::ShowOnly;
using platform::Prefs;

platform::Ref<GunSelection> GunSelection::instance;

BL_DEFINE_COMPONENT(GunSelection, platform::Component)

void GunSelection::Describe(platform::Describer<GunSelection>& d) {
    d.Field("GunList", &GunSelection::GunList);
    d.Field("Specifications", &GunSelection::Specifications);
    d.Field("nameOfGuns", &GunSelection::nameOfGuns);
    d.Field("GunsPrice", &GunSelection::GunsPrice);
    d.Field("GunPrice", &GunSelection::GunPrice);
    d.Field("totalEarningTxt", &GunSelection::totalEarningTxt);
    d.Field("price", &GunSelection::price);
    d.Field("Lock", &GunSelection::Lock);
    d.Field("BuyButton", &GunSelection::BuyButton);
    d.Field("playButton", &GunSelection::playButton);
    d.Field("leftButton", &GunSelection::leftButton);
    d.Field("rightButton", &GunSelection::rightButton);
    d.Field("insuficientCash", &GunSelection::insuficientCash);
    d.Field("source", &GunSelection::source);
    d.Field("isLocked", &GunSelection::isLocked);
    d.Property("vehicleindex", &GunSelection::vehicleIndex, static_cast<void (GunSelection::*)(int)>(nullptr));
    d.Property("activeObjectIdx", &GunSelection::ActiveObjectIdxField, &GunSelection::SetActiveObjectIdxField);
    d.Op("NextVehicle", &GunSelection::NextVehicle);
    d.Op("PreviousVehicle", &GunSelection::PreviousVehicle);
    d.Op("SelectGun", &GunSelection::SelectGun);
    d.Op("ShowDialogs", &GunSelection::ShowDialogs);
    d.Op("Play", &GunSelection::Play);
    d.Op("Wait", &GunSelection::Wait);
    d.Op("NobtnOnWatchVideo", &GunSelection::NobtnOnWatchVideo);
    d.Op("watchVideo", &GunSelection::watchVideo);
    d.Op("Bact_To_MainMenu", &GunSelection::Bact_To_MainMenu);
}

std::string GunSelection::OwnershipKey(int index) { return std::string(SavedKeys::Gun) + std::to_string(index + 1); }

void GunSelection::OnCreate() {
    instance = this;
    // Written at every creation, so index 0 reads as owned even when nothing has been saved yet.
    Prefs::SetInt(OwnershipKey(0), 1);
}

void GunSelection::OnStart() {
    ShowCurrency();
    // Full volume only for a player who never saved one: the settings slider shows the saved
    // volume, so that is the one the game plays.
    if (!ApplySavedVolume()) platform::AudioListener::SetVolume(1.0f);
    platform::Time::SetTimeScale(1.0f);
    platform::App::SetKeepScreenAwake(true);
    // Overwrites the source field that Describe exposes, so a value set there lasts only until the
    // shop starts.
    source = object().GetComponent<platform::AudioSource>();
    isLocked = false;
}

void GunSelection::ShowCurrency() {
    if (!totalEarningTxt) return;
    std::string text = "$ ";
    text += std::to_string(Prefs::GetInt(SavedKeys::TotalEarning));
    totalEarningTxt->text = std::move(text);
}

// isLocked drives all four objects, so the buy controls and the play button are not shown
// together.
void GunSelection::ShowLockState() {
    SetShown(price, isLocked);
    SetShown(Lock, isLocked);
    SetShown(BuyButton, isLocked);
    SetShown(playButton, !isLocked);
}

void GunSelection::OnUpdate() {
    const int i = activeObjectIdx;
    SetShown(leftButton, i >= 1);
    // At the last gun the right arrow has nowhere to go.
    SetShown(rightButton, i < static_cast<int>(GunList.size()) - 1);
    ShowLockState();
    ShowCurrency();
    // Refreshed after the buttons were drawn, so a change of gun reaches them on the next update.
    // ShowDialogs therefore clears isLocked and redraws by itself after a purchase.
    isLocked = Prefs::GetInt(OwnershipKey(i)) != 1;
}

void GunSelection::RestoreChosenGun() {
    static bool restored = false;
    if (restored) return;
    // Set before the checks below, so a first call that restores nothing also counts, and a later
    // call cannot overwrite the gun the player has moved to since.
    restored = true;
    // A new run opens the shop on the gun the player last took, not on the first one.
    const int chosen = Prefs::GetInt(SavedKeys::Gun) - 2;
    // A saved 5 gives index 3, while a missing key reads as 0 and gives -2, which fails the first
    // test. The ownership test keeps a saved gun that is not owned from being put on display.
    if (chosen >= 0 && chosen < WeaponCatalogue::kShopCount && Prefs::GetInt(OwnershipKey(chosen)) == 1)
        activeObjectIdx = chosen;
}

void GunSelection::ShowPrice(int index) {
    if (!GunPrice) return;
    // An index outside GunsPrice leaves a bare "$" on the label instead of reading past the list.
    const bool known = index >= 0 && static_cast<std::size_t>(index) < GunsPrice.size();
    std::string text = "$";
    if (known) text += std::to_string(GunsPrice[static_cast<std::size_t>(index)]);
    GunPrice->text = std::move(text);
}

void GunSelection::ShowGun(int index) {
    ShowOnly(GunList, index);
    ShowOnly(Specifications, index);
    ShowPrice(index);
}

void GunSelection::NextVehicle() {
    ++vehicleindex;
    activeObjectIdx = vehicleindex;
    const int last = static_cast<int>(GunList.size()) - 1;
    // With 12 models, a press at index 11 makes 12 and is pulled back to 11. An empty GunList
    // gives -1, for which ShowOnly shows nothing.
    if (vehicleindex > last) vehicleindex = activeObjectIdx = last;
    ShowGun(activeObjectIdx);
}

void GunSelection::PreviousVehicle() {
    --vehicleindex;
    activeObjectIdx = vehicleindex;
    if (vehicleindex < 0) vehicleindex = activeObjectIdx = 0;
    ShowGun(activeObjectIdx);
}

// Takes the id as it comes, without the clamping of the arrows: ShowOnly and ShowPrice both accept
// one outside their lists. It also switches the name labels, which ShowGun leaves alone.
void GunSelection::SelectGun(int id) {
    activeObjectIdx = id;
    ShowOnly(GunList, id);
    ShowOnly(Specifications, id);
    ShowOnly(nameOfGuns, id);
    ShowPrice(id);
}

void GunSelection::ShowDialogs() {
    const int i = activeObjectIdx;
    const int total = Prefs::GetInt(SavedKeys::TotalEarning);
    // Index 0 is left out because OnCreate already makes the first gun owned. The size test covers
    // scene data with fewer prices than guns.
    const bool priced = i >= 1 && i <= 11 && static_cast<std::size_t>(i) < GunsPrice.size();
    if (priced) {
        const int p = GunsPrice[static_cast<std::size_t>(i)];
        // A negative price in scene data must not pay the player.
        if (p >= 0 && total >= p && Prefs::GetInt(OwnershipKey(i)) == 0) {
            Prefs::Batch purchase; // paid and owned, or neither
            // The price is taken off by adding its negative: a balance of 500 and a price of 300
            // leave 200. The test total >= p above keeps the result from falling below zero.
            SavedProgress::AddToInt(SavedKeys::TotalEarning, -p);
            Prefs::SetInt(OwnershipKey(i), 1);
            // The bought gun shows as owned at once, so a second press in this frame finds no
            // BUY to open the insufficient-funds dialog with.
            isLocked = false;
            ShowLockState();
            ShowCurrency();
            return;
        }
    }
    // A short balance is not the only way here: an index without a price or with a negative one
    // opens the same dialog.
    SetShown(insuficientCash, true);
    if (MMainMenu* menu = MMainMenu::Instance.get()) SetShown(menu->gunholdpanel, false);
}

void GunSelection::Play() {
    // A press on a locked gun is a purchase attempt and ends there. Even when it succeeds, a
    // second press is needed to take the gun and move on.
    if (isLocked) {
        ShowDialogs();
        return;
    }
    // Index 0 is saved as 2 and index 3 as 5; RestoreChosenGun takes the same offset off again.
    Prefs::SetInt(SavedKeys::Gun, activeObjectIdx + 2);
    MMainMenu* menu = MMainMenu::Instance.get();
    if (menu) {
        SetShown(menu->gunholdpanel, false);
        SetShown(menu->EnvHold, true);
    }
    // Stays outside the menu checks, so the models are hidden even when there is no menu.
    for (const auto& gun : GunList) SetShown(gun, false);
    if (menu) {
        SetShown(menu->startButton, false);
        SetShown(menu->NextBtn, true);
    }
}

void GunSelection::Wait() { SetShown(insuficientCash, false); }

// Undoes both steps of ShowDialogs: the gun panel it hid comes back and the dialog closes, whereas
// Wait closes the dialog alone.
void GunSelection::NobtnOnWatchVideo() {
    if (MMainMenu* menu = MMainMenu::Instance.get()) SetShown(menu->gunholdpanel, true);
    SetShown(insuficientCash, false);
}

// The video offer grants nothing yet: the dialog stays as it is.
void GunSelection::watchVideo() {}

// Switches the same two panels as Play, but saves no gun and leaves the models and the start and
// next buttons as they are.
void GunSelection::Bact_To_MainMenu() {
    if (MMainMenu* menu = MMainMenu::Instance.get()) {
        SetShown(menu->gunholdpanel, false);
        SetShown(menu->EnvHold, true);
    }
}
