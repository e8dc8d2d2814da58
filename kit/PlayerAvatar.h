#pragma once
// The player: hit points and death. Every hit on the living player is published as a DamageEvent
// (listeners may change the damage); a DeathEvent with `victimIsPlayer` goes out once when the hit
// points fall to 0 or below (kit/KitEvents.h). Restoring hit points (a medical kit) brings the
// player back.
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

class PlayerAvatar : public platform::Component {
    BL_COMPONENT(PlayerAvatar)
public:
    // The player of the loaded scene; set when created, null once it is gone.
    static platform::Ref<PlayerAvatar> instance;

    float hitPoints = 100.0f;        // 0 or below: dead
    float maximumHitPoints = 100.0f;
    platform::Ref<platform::Object> crosshairObj;  // the crosshair currently shown

    void OnCreate() override;
    void OnDestroy() override;

    // Damage in hit points; ignored once dead.
    void ApplyDamage(float damage);
    // Sets the hit points (a medical kit); a positive value revives a dead player.
    void SetHitPoints(float value);
    float GetHitPoints() const { return hitPoints; }
    bool IsDead() const { return dead; }

private:
    bool dead = false;
};
