#pragma once
// A gun lying on the ground (the enemies' M4, MP5 and AK47): the player carries it from now on and
// takes it in hand with its rounds, the saved key of that gun ("M4", "MP5", "AK47") stores its
// weapon number (3, 4, 5), so the HUD offers it in later missions. "Picked Up An " + its name + "!"
#include "kit/pickups/Pickup.h"

#include <string>

class WeaponPickup : public Pickup {
    BL_COMPONENT(WeaponPickup)
public:
    int weaponNumber = 3;   // list position of the gun: 3 M4, 4 MP5, 5 AK47
    std::string savedKey;   // empty: the gun's own key ("M4", "MP5", "AK47") for 3, 4, 5

    // The key stored for `weaponNumber`; empty for guns the game does not save.
    std::string KeyFor() const;

protected:
    bool Give(platform::Object& player) override;
    std::string Message() const override;
    void BuildModel(platform::Object& model) override;
};
