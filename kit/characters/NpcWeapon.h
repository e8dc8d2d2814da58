#pragma once
// A character's gun. Each Fire is one shot at the agent's current target: the chance to hit falls
// with distance and when the shooter or the target moves; a hit damages the player through its
// PlayerAvatar or a character through its HealthComponent. Every shot flashes the muzzle, is heard
// (the report from the weapon's own source) and is announced as a noise to the scene.
#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <glm/vec3.hpp>

#include <memory>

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
    std::shared_ptr<const platform::AudioClip> fireSound;  // the report; "Gunshot" when unset

    int shotsFired = 0;             // since creation
    int hitsLanded = 0;

    void OnCreate() override;
    // One shot at the agent's current target; nothing without an agent or a target.
    void Fire();
    void HideFlash();

    // The chance that a shot from `distance` hits, given who is moving.
    float HitChance(float distance, bool targetMoving, bool shooterMoving) const;

private:
    NpcAgent* Agent();
    void Announce(glm::vec3 position);

    platform::Ref<platform::AudioSource> report_;
    // The agent on this object, looked up again when its components change (it fires every frame).
    NpcAgent* agent_ = nullptr;
    std::uint64_t agentVersion_ = 0;
    platform::Ref<platform::Object> lastTarget_;
    glm::vec3 lastTargetPos_{0.0f};
    float lastTargetTime_ = -1.0f;
};
