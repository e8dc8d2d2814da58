#pragma once
// A box of rounds: spare rounds for the gun in hand, else for the first carried gun that can take
// them. "Picked Up Ammo!"
#include "kit/pickups/Pickup.h"

class AmmoPickup : public Pickup {
    BL_COMPONENT(AmmoPickup)
public:
    static constexpr const char* kMessage = "Picked Up Ammo!";
    int magazines = 2;  // the gun's magazines' worth of rounds

protected:
    bool Give(platform::Object& player) override;
    std::string Message() const override { return kMessage; }
    void BuildModel(platform::Object& model) override;
};
