#pragma once
// What characters perceive of the player, read fresh from the player's kit components whenever a
// character looks: body capsule, lean point, stance, sprinting, the last drop of a carried object,
// and the current weapon's gunfire. The one place that knows how the player kit spells them.
#include "platform/scene/Object.h"

#include <glm/vec3.hpp>

namespace platform {
class Collider;
}
class PlayerArsenal;
class PlayerMotor;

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
    // The same with the player's motor and weapon set already found (either may be null).
    static PlayerSenses Of(platform::Object* player, const PlayerMotor* motor, const PlayerArsenal* arsenal);
    // The player object as characters find it: named by the main camera (the object tagged
    // "MainCamera" sits inside the player), else the scene's object tagged "Player"; null when none.
    static platform::Object* FindPlayer();
    // The player a camera belongs to; null when the camera is no player's.
    static platform::Object* PlayerOfCamera(platform::Object& camera);
    // The middle of the player's body capsule (the player's position for everyone who aims at it);
    // the object's position when it has no capsule.
    static glm::vec3 BodyCentre(const platform::Object& player);
    // The player's movement and weapon-set components; null while the player has none.
    static PlayerMotor* MotorOf(platform::Object* player);
    static PlayerArsenal* ArsenalOf(platform::Object* player);
};
