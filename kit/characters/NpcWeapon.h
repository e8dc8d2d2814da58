#pragma once
// A character's gun. Each Fire is one shot from the muzzle at the agent's current target (its aim
// point, AimPoint): the chance to hit falls with distance and when the shooter or the target
// moves; a hit damages the player through its PlayerAvatar or a character through its
// HealthComponent. Every shot flashes the muzzle, draws a tracer to where the bullet ends and
// leaves blood on a hit or a mark and dust where a miss lands (the scene's ImpactEffects, from its
// pool), is heard (the report from the weapon's own positional source) and is announced as a
// noise to the scene. A miss flies past the target and lands on what lies behind it.
#include "platform/audio/AudioClip.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <vector>

class NpcAgent;
namespace platform {
class AudioSource;
}

class NpcWeapon : public platform::Component {
    BL_COMPONENT(NpcWeapon)
public:
    float damage = 8.0f;            // hit points per hit
    float closeHitChance = 0.85f;   // at point blank
    float farHitChance = 0.15f;     // at effectiveRange and beyond
    float effectiveRange = 40.0f;   // world units
    float movingTargetFactor = 0.6f;   // chance factor while the target moves faster than 1 unit/s
    float movingShooterFactor = 0.7f;  // chance factor while the shooter itself moves
    float reportLoudness = 60.0f;   // world units within which the shot is heard by characters
    bool silenced = false;
    float flashTime = 0.06f;        // seconds the muzzle flash stays lit
    platform::Ref<platform::Object> muzzleFlash;   // shown for flashTime after each shot; optional
    platform::Ref<platform::Object> muzzlePoint;   // where shots leave the barrel; the eye point when unset
    float range = 150.0f;                          // world units a miss flies before it is lost
    float tracerSpeed = 150.0f;                    // metres per second: slow enough to be seen coming
    float missOffset = 0.9f;                       // world units beside the aim point a miss passes, at least
    std::shared_ptr<const platform::AudioClip> fireSound;  // the report; "Gunshot" when unset

    int shotsFired = 0;             // since creation
    int hitsLanded = 0;

    void OnCreate() override;
    // One shot at the agent's current target; nothing without an agent or a target.
    void Fire();
    void HideFlash();

    // The chance that a shot from `distance` hits, given who is moving.
    float HitChance(float distance, bool targetMoving, bool shooterMoving) const;
    // Where shots at `target` are aimed: the agent's target eye height above it (the agent's
    // own target; any object otherwise, at its origin).
    glm::vec3 AimPoint(const platform::Object& target) const;
    // Where shots leave the gun now.
    glm::vec3 MuzzlePosition() const;

private:
    NpcAgent* Agent();
    void Announce(glm::vec3 position);
    // Tracer and impact of a shot from `muzzle` toward `aim` (hit: it ends there on the target).
    void ShowShot(glm::vec3 muzzle, glm::vec3 aim, platform::Object& target, bool hit);

    platform::Ref<platform::AudioSource> report_;
    // The agent on this object, looked up again when its components change (it fires every frame).
    NpcAgent* agent_ = nullptr;
    std::uint64_t agentVersion_ = 0;
    platform::Ref<platform::Object> lastTarget_;
    glm::vec3 lastTargetPos_{0.0f};
    float lastTargetTime_ = -1.0f;
    std::uint32_t scatter_ = 0x9E3779B9u; // where misses go
    std::vector<platform::RaycastHit> missHits_; // scratch of a miss's ray, kept so a shot allocates nothing
};
