/*
 * Heals the player by a fixed amount and builds the kit's model. Give refuses at full health, so
 * the base class does not use the kit up.
 */
#include "kit/pickups/MedKitPickup.h"

#include "kit/effects/LowPolyModel.h"
#include "kit/player/PlayerAvatar.h"
#include "platform/scene/Describe.h"

#include <algorithm>

BL_DEFINE_COMPONENT(MedKitPickup, Pickup)

void MedKitPickup::Describe(platform::Describer<MedKitPickup>& d) { d.Field("healAmount", &MedKitPickup::healAmount); }

bool MedKitPickup::Give(platform::Object& player) {
    PlayerAvatar* avatar = player.GetComponent<PlayerAvatar>();
    if (!avatar || avatar->hitPoints >= avatar->maximumHitPoints) return false;
    // Surplus healing is lost: 80 points plus 50 with a maximum of 100 gives 100.
    avatar->SetHitPoints(std::min(avatar->hitPoints + healAmount, avatar->maximumHitPoints));
    return true;
}

void MedKitPickup::BuildModel(platform::Object& model) {
    LowPolyModel kit({platform::Color(0.92f, 0.92f, 0.9f), platform::Color(0.8f, 0.1f, 0.1f)});
    kit.Box(0, {0.0f, 0.0f, 0.0f}, {0.36f, 0.26f, 0.16f});
    kit.Box(0, {0.0f, 0.16f, 0.0f}, {0.12f, 0.04f, 0.04f});
    for (float side : {-1.0f, 1.0f}) {
        // 0.081 lies just past half the body's 0.16 depth, which keeps the cross visible on both
        // faces.
        kit.Box(1, {0.0f, 0.0f, side * 0.081f}, {0.2f, 0.06f, 0.004f});
        kit.Box(1, {0.0f, 0.0f, side * 0.081f}, {0.06f, 0.2f, 0.004f});
    }
    kit.Build(model, "Kit");
}
