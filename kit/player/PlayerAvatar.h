#pragma once
// The player: hit points and death, the crosshair currently shown, the use action and the effects
// reference other components take from it. There is one per scene (a second one switches itself
// off with a log line).
//
// Every hit on the living player is published as a DamageEvent (a listener may change the damage);
// a DeathEvent with `victimIsPlayer` goes out once when the hit points fall to 0 or below
// (kit/KitEvents.h), and the player's controls go dead. Restoring hit points (a medical kit) brings
// the player back. Shots and blasts reach it as a ShotReceiver.
//
// The use action casts a short ray from the view: a character whose agent is enabled, on the
// player's side (`factionNum` 1) and willing to follow (`followOnUse`) shows the use reticle while
// the ray rests on it, and a use press gives it the follow order (`CommandNPC`). The agent is
// reached by its described fields, so the kit needs no game header.
#include "kit/ShotReceiver.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <glm/vec3.hpp>

#include <vector>

class ImpactEffects;

class PlayerAvatar : public platform::Component, public ShotReceiver {
    BL_COMPONENT(PlayerAvatar)
public:
    // The player of the loaded scene; set when created, null once it is gone.
    static platform::Ref<PlayerAvatar> instance;

    float hitPoints = 100.0f;        // 0 or below: dead
    float maximumHitPoints = 100.0f;
    platform::Ref<platform::Object> crosshairObj;   // the crosshair currently shown
    platform::Ref<platform::Object> useReticle;     // shown while the use ray rests on a usable character
    platform::Ref<ImpactEffects> impactEffects;     // the scene's effects (explosions, bullet marks)
    platform::Ref<platform::Object> hurtOverlay;    // flashed on the HUD when hit; optional
    float useRange = 2.6f;           // metres of the use ray
    float explosionFactor = 1.0f;    // blast damage taken is multiplied by this
    float lastHitTime = -16.0f;      // game time of the last damage taken

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    // Damage in hit points; ignored once dead.
    void ApplyDamage(float damage);
    // Damage from a character or a blast.
    void ApplyHit(float damage, glm::vec3 attackDir, glm::vec3 attackerPos, platform::Ref<platform::Object> attacker,
                  bool isExplosion);
    void ReceiveShot(const ShotInfo& shot) override;
    // Sets the hit points (a medical kit); a positive value revives a dead player.
    void SetHitPoints(float value);
    float GetHitPoints() const { return hitPoints; }
    bool IsDead() const { return dead; }
    // The agent component the use ray rests on now, when it can be ordered; null otherwise.
    platform::Component* UsableCharacter() const;

private:
    void SetControls(bool on);
    bool dead = false;
    bool duplicate_ = false;
    mutable std::vector<platform::RaycastHit> useHits_; // scratch of the use ray, cast every frame
};
