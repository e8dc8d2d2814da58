#pragma once
// A medical kit: hit points back, up to the player's full health. "Picked Up Medic Kit!"
#include "kit/pickups/Pickup.h"

class MedKitPickup : public Pickup {
    BL_COMPONENT(MedKitPickup)
public:
    static constexpr const char* kMessage = "Picked Up Medic Kit!";
    float healAmount = 50.0f;

protected:
    bool Give(platform::Object& player) override;
    std::string Message() const override { return kMessage; }
    void BuildModel(platform::Object& model) override;
};
