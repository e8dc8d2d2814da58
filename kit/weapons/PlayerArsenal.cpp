/*
 * Keeps a list of weapon objects with the chosen one switched on, and passes the player's input to
 * it. OnStart switches the whole list off and then picks a weapon; after that, number keys,
 * stepping and the panel actions all go through SelectWeapon, which refuses anything IsCarried
 * rejects. GiveWeapon therefore has to come before SelectWeapon for a new weapon. OnUpdate reads
 * input each frame, while saved preferences supply the starting gun, the grenade count and the
 * unlock values.
 */
#include "kit/weapons/PlayerArsenal.h"

#include "kit/player/CameraController.h"
#include "kit/player/PlayerInput.h"
#include "kit/weapons/Firearm.h"
#include "kit/weapons/WeaponCatalogue.h"
#include "platform/core/Log.h"
#include "platform/input/InputState.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Describe.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace {
// Saved keys this component reads and writes (the game's key table lists them too).
constexpr const char* kGunKey = "Gun";
constexpr const char* kGrenadesKey = "bombshomb";
constexpr const char* kGrenadesGoneKey = "Amoo";
constexpr const char* kMP5Key = "MP5";
constexpr const char* kAK47Key = "AK47";
}  // namespace

BL_DEFINE_COMPONENT(PlayerArsenal, platform::Component)

void PlayerArsenal::Describe(platform::Describer<PlayerArsenal>& d) {
    d.Field("weaponOrder", &PlayerArsenal::weaponOrder);
    d.Field("carried", &PlayerArsenal::carried);
    d.Field("firstWeapon", &PlayerArsenal::firstWeapon);
    d.Field("currentWeapon", &PlayerArsenal::currentWeapon);
    d.Field("pistolIcon", &PlayerArsenal::pistolIcon);
    d.Field("selectionPanel", &PlayerArsenal::selectionPanel);
    d.Field("arracontrols", &PlayerArsenal::arracontrols);
    d.Field("grenadePosition", &PlayerArsenal::grenadePosition);
    d.Op("SelectWeapon", &PlayerArsenal::SelectWeapon);
    d.Op("GiveWeapon", &PlayerArsenal::GiveWeapon);
    d.Op("SelectByNumber", &PlayerArsenal::SelectByNumber);
    d.Op("StepWeapon", &PlayerArsenal::StepWeapon);
    d.Op("EquipSavedGun", &PlayerArsenal::EquipSavedGun);
    d.Op("FireCurrent", &PlayerArsenal::FireCurrent);
    d.Op("changeCurrentWeapon", &PlayerArsenal::changeCurrentWeapon);
    d.Op("SelectMainWeapon", &PlayerArsenal::SelectMainWeapon);
    d.Op("SelectM4", &PlayerArsenal::SelectM4);
    d.Op("SelectMP5", &PlayerArsenal::SelectMP5);
    d.Op("SelectAK47", &PlayerArsenal::SelectAK47);
}

Firearm* PlayerArsenal::FirearmAt(int position) const {
    // Position -1 fails this test, so CurrentFirearm gives null while nothing is in hand.
    if (position < 0 || position >= static_cast<int>(weaponOrder.size())) return nullptr;
    const platform::Object* o = weaponOrder[static_cast<std::size_t>(position)].get();
    // Inactive objects are searched too, since weapons that are not in hand are switched off.
    return o ? o->GetComponentInChildren<Firearm>(true) : nullptr;
}

Firearm* PlayerArsenal::CurrentFirearm() const { return FirearmAt(currentWeapon); }

bool PlayerArsenal::FireCurrent() {
    Firearm* gun = CurrentFirearm();
    return !inert_ && gun && gun->Fire();
}

bool PlayerArsenal::IsCarried(int position) const {
    // carried has its own bounds test because it can be shorter than weaponOrder. A marked entry
    // without a Firearm still counts as not carried.
    return position >= 0 && position < static_cast<int>(carried.size()) && carried[static_cast<std::size_t>(position)] != 0 &&
           FirearmAt(position) != nullptr;
}

bool PlayerArsenal::GiveWeapon(int position) {
    if (position < 0 || position >= static_cast<int>(weaponOrder.size()) || !weaponOrder[static_cast<std::size_t>(position)])
        return false;
    // Grows the list but never shortens it, so marks already set survive. Nothing is switched
    // here; the caller selects the weapon separately.
    if (carried.size() < weaponOrder.size()) carried.resize(weaponOrder.size(), 0);
    carried[static_cast<std::size_t>(position)] = 1;
    return true;
}

void PlayerArsenal::TellCamera(const Firearm* gun) const {
    CameraController* camera = CameraController::Main();
    // With no gun the camera keeps the zoom settings of the previous weapon.
    if (!camera || !gun) return;
    camera->zoomAllowed = !gun->IsMelee() && !gun->IsGrenade();
    camera->zoomFov = gun->zoomFov;
    camera->scopedZoom = gun->scope;
}

bool PlayerArsenal::SelectWeapon(int position) {
    if (!IsCarried(position)) return false;
    // Choosing the weapon already in hand succeeds without switching it off and on again. If its
    // object or Firearm is disabled, the full switch below runs instead.
    if (position == currentWeapon && CurrentFirearm() && CurrentFirearm()->isActiveAndEnabled()) return true;
    // The others go off before the chosen one comes on, so two listed weapons are not active
    // together.
    for (std::size_t i = 0; i < weaponOrder.size(); ++i)
        if (platform::Object* o = weaponOrder[i].get(); o && static_cast<int>(i) != position && o->activeSelf())
            o->SetActive(false);
    // Stored before the object is switched on, so code that runs on enabling already sees the new
    // position.
    currentWeapon = position;
    platform::Object* chosen = weaponOrder[static_cast<std::size_t>(position)].get();
    Firearm* gun = FirearmAt(position);
    // A Firearm disabled by its own flag would stay disabled when its object is switched on.
    if (gun && !gun->enabled()) gun->SetEnabled(true);
    // Switching the object on enables the weapon: it becomes the current one and the HUD follows
    // (an object left on from the scene data is switched off first so that this happens).
    if (chosen->activeSelf()) chosen->SetActive(false);
    chosen->SetActive(true);
    TellCamera(gun);
    return true;
}

std::vector<int> PlayerArsenal::CarriedOrder() const {
    std::vector<int> order;
    // The first weapon leads whatever its position. With firstWeapon 1 and positions 0, 1 and 2
    // carried, the order is 1, 0, 2. It is rebuilt on each call, so a newly given weapon gets a
    // number straight away.
    if (IsCarried(firstWeapon)) order.push_back(firstWeapon);
    for (int i = 0; i < static_cast<int>(weaponOrder.size()); ++i)
        if (i != firstWeapon && IsCarried(i)) order.push_back(i);
    return order;
}

bool PlayerArsenal::SelectByNumber(int number) {
    const std::vector<int> order = CarriedOrder();
    if (number < 1 || number > static_cast<int>(order.size())) return false;
    return SelectWeapon(order[static_cast<std::size_t>(number - 1)]);
}

bool PlayerArsenal::StepWeapon(int step) {
    const std::vector<int> order = CarriedOrder();
    if (order.empty() || step == 0) return false;
    auto at = std::find(order.begin(), order.end(), currentWeapon);
    const int n = static_cast<int>(order.size());
    const int index = at == order.end() ? 0 : static_cast<int>(at - order.begin());
    // Only the sign of step counts. Adding n keeps the remainder from going negative: from index 0
    // of 3, a step back gives (-1 + 3) % 3 = 2.
    const int next = ((index + (step > 0 ? 1 : -1)) % n + n) % n;
    return SelectWeapon(order[static_cast<std::size_t>(next)]);
}

bool PlayerArsenal::EquipSavedGun(int gunValue) {
    const std::optional<int> position = WeaponCatalogue::PositionForGunValue(gunValue);
    if (!position) return false;
    // The table is fixed but the list comes from the scene, so a valid saved value can still point
    // past its end or at an empty entry.
    if (*position >= static_cast<int>(weaponOrder.size()) || !weaponOrder[static_cast<std::size_t>(*position)]) {
        platform::Log::Error("PlayerArsenal on '" + object().path() + "': \"Gun\" " + std::to_string(gunValue) +
                             " asks for weapon list position " + std::to_string(*position) + " but the list has " +
                             std::to_string(weaponOrder.size()) + " entries; the saved gun is not equipped");
        return false;
    }
    // Also makes the saved gun number 1 in CarriedOrder. A value of 8, for example, maps to
    // position 3.
    firstWeapon = *position;
    GiveWeapon(*position);
    SelectWeapon(*position);
    if (gunValue == 2)
        if (platform::Object* icon = pistolIcon.get()) icon->SetActive(true);
    return true;
}

void PlayerArsenal::OnStart() {
    if (!CameraController::Main()) {
        platform::Log::Error("PlayerArsenal on '" + object().path() +
                             "': no object tagged \"MainCamera\" with a CameraController; the weapons stay holstered");
        // OnUpdate and FireCurrent both test this flag, so neither fires a weapon from here on.
        inert_ = true;
        return;
    }
    carried.resize(weaponOrder.size(), 0);
    for (std::size_t i = 0; i < weaponOrder.size(); ++i)
        if (platform::Object* o = weaponOrder[i].get(); o && o->activeSelf()) o->SetActive(false);
    // Clears any position stored in the scene, so CurrentFirearm is null until a selection
    // succeeds.
    currentWeapon = -1;
    // Tries the saved gun, then firstWeapon, then the first carried weapon. If all of these fail,
    // currentWeapon stays -1.
    if (!EquipSavedGun(platform::Prefs::GetInt(kGunKey, 0)) && !SelectWeapon(firstWeapon)) {
        const std::vector<int> order = CarriedOrder();
        if (!order.empty()) SelectWeapon(order.front());
    }
}

void PlayerArsenal::GrenadeThrown(Firearm&) {
    // A count of 2 becomes 1 and sets no flag; 1 becomes 0 and sets it; 0 stays 0 and sets it
    // again.
    const int left = platform::Prefs::GetInt(kGrenadesKey, 0);
    if (left >= 1) platform::Prefs::SetInt(kGrenadesKey, left - 1);
    if (left <= 1) platform::Prefs::SetInt(kGrenadesGoneKey, 1);
}

void PlayerArsenal::ClosePanel() {
    if (platform::Object* panel = selectionPanel.get()) panel->SetActive(false);
    for (const auto& control : arracontrols)
        if (platform::Object* c = control.get()) c->SetActive(true);
}

void PlayerArsenal::changeCurrentWeapon(int changeWeapon) {
    platform::Time::SetTimeScale(1.0f);
    // The result is ignored: a weapon that is not carried leaves the current one in hand, yet time
    // still runs and the panel still closes.
    SelectWeapon(changeWeapon);
    ClosePanel();
}

void PlayerArsenal::SelectMainWeapon() {
    platform::Time::SetTimeScale(1.0f);
    // Marked as carried first, because SelectWeapon would otherwise refuse it.
    if (GiveWeapon(WeaponCatalogue::kMainWeapon)) SelectWeapon(WeaponCatalogue::kMainWeapon);
    ClosePanel();
}

void PlayerArsenal::SelectM4() {
    platform::Time::SetTimeScale(1.0f);
    if (GiveWeapon(WeaponCatalogue::kM4)) SelectWeapon(WeaponCatalogue::kM4);
    ClosePanel();
}

void PlayerArsenal::SelectMP5() {
    platform::Time::SetTimeScale(1.0f);
    // The saved value is tested first, so without it the weapon is not even marked as carried.
    if (platform::Prefs::GetInt(kMP5Key, 0) == 4 && GiveWeapon(WeaponCatalogue::kMP5)) SelectWeapon(WeaponCatalogue::kMP5);
    ClosePanel();
}

void PlayerArsenal::SelectAK47() {
    platform::Time::SetTimeScale(1.0f);
    if (platform::Prefs::GetInt(kAK47Key, 0) == 5 && GiveWeapon(WeaponCatalogue::kAK47))
        SelectWeapon(WeaponCatalogue::kAK47);
    ClosePanel();
}

void PlayerArsenal::OnUpdate() {
    if (inert_ || platform::Time::timeScale() <= 0.0f) return;
    const CameraController* camera = CameraController::Main();
    const platform::Object* player = camera ? camera->playerObj.get() : nullptr;
    // The parent search is used only when the camera names no player; a named player without a
    // PlayerInput means no input at all.
    const PlayerInput* input = player ? player->GetComponent<PlayerInput>() : object().GetComponentInParent<PlayerInput>();
    if (!input || !input->inputEnabled) return;
    if (const int number = input->WeaponNumberPressed()) SelectByNumber(number);
    if (const int step = input->WeaponStep()) StepWeapon(step);
    // Throws from the grenade's own list position, so currentWeapon does not change. The IsGrenade
    // test guards against a list with another weapon there.
    if (input->Pressed(platform::InputState::kGrenade))
        if (Firearm* grenades = FirearmAt(grenadePosition); grenades && grenades->IsGrenade()) grenades->Throw();
    // Read after the switching above, so a reload or shot in the same frame goes to the newly
    // chosen weapon.
    Firearm* gun = CurrentFirearm();
    if (!gun) return;
    if (input->Pressed(platform::InputState::kReload)) gun->Reload();
    // An automatic weapon asks to fire on every frame the trigger is held, the others only on the
    // frame it goes down.
    const bool trigger = gun->automatic ? input->Held(platform::InputState::kFire) : input->Pressed(platform::InputState::kFire);
    if (trigger) gun->Fire();
}
