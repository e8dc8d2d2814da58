#pragma once
// A character's hit points and death. Damage comes from an attacker (the player or another
// character) and may be an explosion. Hit points can be read right after a hit. The first hit that
// leaves them at 0 or below kills the character once: the death hook runs (the game's kill
// accounting), then the body is removed after `bodyRemoveDelay` seconds.
//
// The hooks are process-wide and set by the layer above (the kit knows nothing of the game).
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <glm/vec3.hpp>

#include <functional>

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
    // Called for every hit on a living character, before its damage is subtracted; it may change
    // the damage (a melee hit from behind counts more).
    using DamageHook = std::function<void(HealthComponent&, Hit&)>;
    // Called once, when a hit brings the hit points to 0 or below.
    using DeathHook = std::function<void(HealthComponent&, const Hit&)>;
    static void SetDamageHook(DamageHook hook);
    static void SetDeathHook(DeathHook hook);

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
