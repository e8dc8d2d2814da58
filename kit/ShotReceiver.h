#pragma once
// Anything a weapon's shot or a blast can damage that is not a character's own health: a body part
// that relays to its character, a security camera, a breakable prop. A weapon looks for a
// ShotReceiver on the object its ray hit, then on that object's parents, and hands it the shot; the
// receiver decides what the damage means. The kit never needs to know the game's types.
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"

#include <glm/vec3.hpp>

struct ShotInfo {
    float damage = 0.0f;                      // hit points before any part factor
    glm::vec3 point{0.0f};                    // world point hit
    glm::vec3 normal{0.0f, 1.0f, 0.0f};       // surface normal there, facing the shooter
    glm::vec3 direction{0.0f, 0.0f, 1.0f};    // unit direction the shot travelled
    glm::vec3 origin{0.0f};                   // where the shot started (muzzle or eye)
    platform::Ref<platform::Object> attacker; // the shooter's object; null when unknown
    bool fromPlayer = false;                  // fired by the player
    bool isExplosion = false;                 // blast damage rather than a bullet
    bool isMelee = false;                     // knife or fists
    float force = 0.0f;                       // impulse for a ragdoll or rigid body, world units
};

class ShotReceiver {
public:
    virtual ~ShotReceiver() = default;
    virtual void ReceiveShot(const ShotInfo& shot) = 0;
};
