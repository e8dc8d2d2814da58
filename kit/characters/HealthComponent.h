#pragma once
// A character's hit points and death. Damage comes from an attacker (the player, another
// character, or nobody known) and may be an explosion or a melee blow. Hit points can be read
// right after a hit. Every hit on a living character is first published as a DamageEvent (after the
// melee factor below), whose listeners may change the damage (kit/KitEvents.h).
//
// On a character with an agent (NpcAgent) a hit also writes the agent's retaliation fields: the
// time it was attacked, and, once the character is below 0.65 of its hit points and not already
// retaliating or hunting, the attacker as its target (the player unless the agent ignores friendly
// fire, or a character of another faction). A melee blow from the player while the agent has the
// player behind it counts 32 times.
//
// The first hit that leaves the hit points at 0 or below kills the character once: a DeathEvent
// goes to the scene's listeners (the game's kill accounting), the voice stops, the agent and the
// navigation stop, the model falls into its death pose, and the body is removed after
// `bodyRemoveDelay` seconds.
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <glm/vec3.hpp>

struct ShotInfo;

class HealthComponent : public platform::Component {
    BL_COMPONENT(HealthComponent)
public:
    enum class AttackerKind { Unknown = 0, Player = 1, Character = 2, Explosion = 3 };
    static constexpr float kRetaliateBelow = 0.65f;    // of the initial hit points
    static constexpr float kMeleeFromBehind = 32.0f;   // damage factor

    struct Hit {
        float damage = 0.0f;                        // hit points taken, after multipliers
        glm::vec3 attackDir{0.0f};                  // direction the hit travelled
        glm::vec3 attackerPos{0.0f};                // world position of the attacker
        platform::Ref<platform::Object> attacker;   // null when unknown
        bool isPlayer = false;                      // caused by the player
        bool isExplosion = false;                   // blast damage
        bool isMelee = false;                       // knife or fists
    };
    float hitPoints = 100.0f;          // current; 0 or below means dead
    float initialHitPoints = 100.0f;   // taken from hitPoints when created
    float bodyRemoveDelay = 3.0f;      // seconds of game time from death to removal; < 0 keeps it
    AttackerKind lastAttackerKind = AttackerKind::Unknown;  // of the last hit taken
    platform::Ref<platform::Object> lastAttacker;           // null when unknown

    void OnCreate() override;

    // Hits on a dead character change nothing.
    void ApplyDamage(float damage, glm::vec3 attackDir, glm::vec3 attackerPos,
                     platform::Ref<platform::Object> attacker, bool isPlayer, bool isExplosion);
    // A weapon's shot or blow, `damage` after any part factor.
    void ApplyShot(const ShotInfo& shot, float damage);
    void ApplyHit(Hit hit);
    bool IsDead() const { return dead; }
    // Destroys the body (delayed call after death).
    void RemoveBody();

    static AttackerKind KindOf(const Hit& hit);

protected:
    // Called once at the end of the death, after the DeathEvent; kits add what their characters do.
    virtual void OnDied() {}

private:
    void Retaliate(Hit& hit);
    void Die();
    bool dead = false;
};
