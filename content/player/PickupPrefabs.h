#pragma once
// Templates of the pickups a level can place by name: "AmmoPickup", "MedKitPickup", "M4Pickup",
// "MP5Pickup" and "AK47Pickup".
#include "platform/scene/Object.h"

#include <string>

namespace playerbuild {
// The template of that name; nullptr for another name.
const platform::Object* PickupPrefab(const std::string& name);
} // namespace playerbuild
