#pragma once
// One weapon of the player's set: its ammunition and the picture the HUD shows while it is the
// current weapon. Enabling a weapon makes it the current one and publishes a WeaponEnabledEvent
// (the game shows the weapon's picture). Firing, reloading and hits come with the weapon kit.
#include "platform/scene/Component.h"
#include "platform/ui/Sprite.h"

class Firearm : public platform::Component {
    BL_COMPONENT(Firearm)
public:
    // The weapon currently enabled; null when none.
    static platform::Ref<Firearm> current;

    int ammo = 30;                        // rounds (or grenades) left
    int maxAmmo = 999;                    // ammo never exceeds this; 0..
    platform::ui::Sprite weaponPicture;   // HUD picture of this weapon

    void OnEnable() override;
    void OnDisable() override;

    // Adds rounds up to maxAmmo; returns how many were taken.
    int AddAmmo(int rounds);
    // Spends one round; false (nothing spent) when empty.
    bool SpendRound();
};
