#pragma once
// What characters perceive of the player, read fresh from the player's kit components whenever a
// character looks: body capsule, lean point, stance, sprinting, the last drop of a carried object,
// and the current weapon's gunfire. The one place that knows how the player kit spells them.
#include "platform/scene/Object.h"

namespace platform {
class Collider;
}

struct PlayerSenses {
    platform::Object* player = nullptr;          // the player object; null when there is none
    platform::Collider* bodyCapsule = nullptr;   // null: the player has no body (yet)
    float capsuleHeight = 1.8f;                  // world units
    platform::Object* leanPoint = nullptr;       // moves sideways while leaning; null without a motor
    platform::Collider* leanCollider = nullptr;
    float leanAmount = 0.0f;                     // signed, -1 left .. 1 right
    float dropTime = -16.0f;                     // game time of the last drop of a carried object
    bool sprinting = false;
    bool crouched = false;
    bool prone = false;
    bool hasFirearm = false;                     // the player holds a current firearm
    bool silentShots = false;                    // that firearm is silenced
    float shotStartTime = -16.0f;                // game time its last shot started

    // The chest point aimed at: 0.25 of the capsule's height above the player's position.
    float ChestHeight() const { return 0.25f * capsuleHeight; }

    static PlayerSenses Of(platform::Object* player);
    // The player object: the scene's object tagged "Player" (null when there is none).
    static platform::Object* FindPlayer();
};
