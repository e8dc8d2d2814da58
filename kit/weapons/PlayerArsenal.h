#pragma once
// The player's weapon set: the weapon list (objects carrying a Firearm, by list position), which of
// them the player carries, and the one in hand. At mission start it equips the gun saved under
// "Gun" (shop index + 2, values 2..13, through the catalogue; 2 also shows the pistol icon). Number keys,
// the wheel and the controller's shoulder and pad buttons switch weapons; the fire, reload and
// grenade actions go to the weapon in hand (the grenade button throws without switching). Every
// grenade thrown is spent from the saved "bombshomb" while it is at least 1, and "Amoo" is set to 1
// when the last one is gone. The weapon selection panel's five actions select a weapon, run the
// game at time scale 1 again and close the panel. Without a main camera (the object tagged
// "MainCamera" with its CameraController) it says so once and stays holstered.
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <string>
#include <vector>

class Firearm;

class PlayerArsenal : public platform::Component {
    BL_COMPONENT(PlayerArsenal)
public:
    std::vector<platform::Ref<platform::Object>> weaponOrder;  // the weapon list; index = list position
    std::vector<int> carried;                 // 1 where the player carries the weapon at that position
    int firstWeapon = 1;                      // drawn when the mission starts
    int currentWeapon = -1;                   // list position in hand; -1 none
    platform::Ref<platform::Object> pistolIcon;      // shown when the saved gun is the shop's pistol
    platform::Ref<platform::Object> selectionPanel;  // the weapon selection panel
    std::vector<platform::Ref<platform::Object>> arracontrols;  // controls hidden while it is open
    int grenadePosition = 2;                  // list position of the grenade weapon

    void OnStart() override;
    void OnUpdate() override;

    // Puts the weapon at `position` in hand; false when there is none or it is not carried.
    bool SelectWeapon(int position);
    // Marks the weapon at `position` carried (false when the list has no such position).
    bool GiveWeapon(int position);
    // The `number`-th carried weapon (1 = the first weapon, then the others in list order).
    bool SelectByNumber(int number);
    // The next (+1) or previous (-1) carried weapon, wrapping round.
    bool StepWeapon(int step);
    // Applies a saved "Gun" value as the mission start does; false when it changes nothing.
    bool EquipSavedGun(int gunValue);
    Firearm* CurrentFirearm() const;
    // One pull of the trigger of the weapon in hand (a HUD fire button); false when it did not fire.
    bool FireCurrent();
    Firearm* FirearmAt(int position) const;
    bool IsCarried(int position) const;
    // The grenade weapon spent one: the saved count follows.
    void GrenadeThrown(Firearm& grenades);

    // --- the weapon selection panel ---
    void changeCurrentWeapon(int changeWeapon);  // a numbered button: its slot
    void SelectMainWeapon();                     // slot 6, carried from now on
    void SelectM4();                             // slot 3, carried from now on
    void SelectMP5();                            // slot 4, when "MP5" holds 4
    void SelectAK47();                           // slot 5, when "AK47" holds 5

private:
    void ClosePanel();
    std::vector<int> CarriedOrder() const;
    void TellCamera(const Firearm* gun) const;
    bool inert_ = false; // no main camera to aim with
};
