/*
 * Holds the player's hit points, publishes each hit before subtracting it and reports a death once
 * until the player is revived. The shared instance refers to the avatar created last.
 */
#include "kit/PlayerAvatar.h"

#include "kit/KitEvents.h"
#include "platform/scene/Describe.h"
#include "platform/scene/SceneEvents.h"

platform::Ref<PlayerAvatar> PlayerAvatar::instance;

BL_DEFINE_COMPONENT(PlayerAvatar, platform::Component)

void PlayerAvatar::Describe(platform::Describer<PlayerAvatar>& d) {
    d.Property("hitPoints", &PlayerAvatar::GetHitPoints, &PlayerAvatar::SetHitPoints);
    d.Field("maximumHitPoints", &PlayerAvatar::maximumHitPoints);
    d.Field("crosshairObj", &PlayerAvatar::crosshairObj);
    d.Property("dead", &PlayerAvatar::IsDead, {});
    d.Op("ApplyDamage", &PlayerAvatar::ApplyDamage);
}

void PlayerAvatar::OnCreate() { instance = this; }

void PlayerAvatar::OnDestroy() {
    // A newer avatar may have taken over instance, and its entry must stay.
    if (instance.get() == this) instance.reset();
}

void PlayerAvatar::ApplyDamage(float damage) {
    if (dead) return;
    DamageEvent hit;
    hit.target = &object();
    hit.targetIsPlayer = true;
    hit.damage = damage;
    platform::SceneEvents::Publish(hit);
    hitPoints -= hit.damage; // a listener may have changed it
    if (hitPoints > 0.0f) return;
    // Set first, so damage dealt by a listener of the death event is ignored.
    dead = true;
    DeathEvent death;
    death.victim = &object();
    death.victimIsPlayer = true;
    platform::SceneEvents::Publish(death);
}

void PlayerAvatar::SetHitPoints(float value) {
    hitPoints = value;
    // A positive value revives; 0 or below leaves dead unchanged and publishes nothing, since only
    // ApplyDamage reports a death.
    if (hitPoints > 0.0f) dead = false;
}
