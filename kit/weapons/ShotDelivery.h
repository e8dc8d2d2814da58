#pragma once
// How a shot or a blast reaches what it hit: the first ShotReceiver on the hit object or one of its
// parents takes it (a body part relay, a camera, the player); failing that, a character's
// HealthComponent on the object or a parent takes the damage directly. A moving body is pushed
// either way.
#include "kit/ShotReceiver.h"
#include "platform/scene/Object.h"

class ShotDelivery {
public:
    // True when something took the damage.
    static bool Deliver(platform::Object& hit, const ShotInfo& shot);
    // The object that would take a shot on `hit` (the receiver's or the health's), null when none.
    static platform::Object* Receiver(platform::Object& hit);
    // True when `o` is `root` or below it.
    static bool IsWithin(const platform::Object* o, const platform::Object* root);
};
