#pragma once
// A character's hit points and death. Damage comes from an attacker (the player or another
// character) and may be an explosion. Hit points can be read right after a hit. The first hit that
// leaves them at 0 or below kills the character once: a DeathEvent goes to the scene's listeners
// (the game's kill accounting), then the body is removed after `bodyRemoveDelay` seconds. Every
// hit on a living character is first published as a DamageEvent, whose listeners may change the
// damage (kit/KitEvents.h).
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <glm/vec3.hpp>

class HealthComponent : public platform::Component {
    BL_COMPONENT(HealthComponent)
public:
    struct Hit {
        float damage = 0.0f;                        // hit points taken, after multipliers
        glm::vec3 attackDir{0.0f};                  // direction the hit travelled
        glm::vec3 attackerPos{0.0f};                // world position of the attacker
        platform::Ref<platform::Object> attacker;   // null when unknown
        bool isPlayer = false;                      // caused by the player
        bool isExplosion = false;                   // blast damage
    };
    float hitPoints = 100.0f;          // current; 0 or below means dead
    float initialHitPoints = 100.0f;   // taken from hitPoints when created
    float bodyRemoveDelay = 3.0f;      // seconds of game time from death to removal; < 0 keeps it

    void OnCreate() override;

    // Hits on a dead character change nothing.
    void ApplyDamage(float damage, glm::vec3 attackDir, glm::vec3 attackerPos,
                     platform::Ref<platform::Object> attacker, bool isPlayer, bool isExplosion);
    void ApplyHit(Hit hit);
    bool IsDead() const { return dead; }
    // Destroys the body (delayed call after death).
    void RemoveBody();

private:
    bool dead = false;
};
