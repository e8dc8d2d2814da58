#pragma once
// One hit-box part of a character (head, torso, limb): a shot or blast on the part's collider goes
// on to the character's HealthComponent, the player's damage scaled by the part's factor. The
// game's own body-part component takes this role in missions; this one serves the kit alone.
#include "kit/ShotReceiver.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <glm/vec3.hpp>

class HealthComponent;

class HitBoxRelay : public platform::Component, public ShotReceiver {
    BL_COMPONENT(HitBoxRelay)
public:
    float damageMultiplier = 1.0f;
    platform::Ref<HealthComponent> health;  // the character's; found in the parents when unset

    void ApplyDamage(float damage, glm::vec3 attackDir, glm::vec3 attackerPos, platform::Ref<platform::Object> attacker,
                     bool isPlayer, bool isExplosion);
    void ReceiveShot(const ShotInfo& shot) override;

    HealthComponent* Health();
};
