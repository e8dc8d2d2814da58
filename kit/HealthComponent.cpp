/*
 * Takes a hit through three stages: listeners may adjust the damage, the result is subtracted, and
 * a total at 0 or below brings death and the delayed removal. ApplyDamage only packs its arguments
 * into a Hit, so the rules live in ApplyHit, whose dead flag shuts out further hits.
 */
#include "kit/HealthComponent.h"

#include "kit/KitEvents.h"
#include "platform/scene/Describe.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneEvents.h"

BL_DEFINE_COMPONENT(HealthComponent, platform::Component)

void HealthComponent::Describe(platform::Describer<HealthComponent>& d) {
    d.Field("hitPoints", &HealthComponent::hitPoints);
    d.Field("initialHitPoints", &HealthComponent::initialHitPoints);
    d.Field("bodyRemoveDelay", &HealthComponent::bodyRemoveDelay);
    d.Property("dead", &HealthComponent::IsDead, {});
    d.Op("ApplyDamage", &HealthComponent::ApplyDamage);
    d.Op("RemoveBody", &HealthComponent::RemoveBody);
}

void HealthComponent::OnCreate() { initialHitPoints = hitPoints; }

void HealthComponent::ApplyDamage(float damage, glm::vec3 attackDir, glm::vec3 attackerPos,
                                  platform::Ref<platform::Object> attacker, bool isPlayer, bool isExplosion) {
    ApplyHit(Hit{damage, attackDir, attackerPos, attacker, isPlayer, isExplosion});
}

void HealthComponent::ApplyHit(Hit hit) {
    if (dead) return;
    DamageEvent damage;
    damage.target = &object();
    damage.health = this;
    damage.damage = hit.damage;
    damage.attackDir = hit.attackDir;
    damage.attackerPos = hit.attackerPos;
    damage.attacker = hit.attacker;
    damage.byPlayer = hit.isPlayer;
    damage.isExplosion = hit.isExplosion;
    platform::SceneEvents::Publish(damage);
    hit.damage = damage.damage; // a listener may have changed it
    hitPoints -= hit.damage;
    if (hitPoints > 0.0f) return;
    // Set before publishing, so a listener that hits this character again during its death returns
    // at once instead of causing a second death.
    dead = true;
    platform::SceneEvents::Publish(DeathEvent{&object(), this, false, hit.attacker, hit.isPlayer, hit.isExplosion,
                                              hit.attackDir, hit.attackerPos});
    // The string matches the operation name registered in Describe. A delay of 0 still schedules
    // the removal; only a negative one keeps the body.
    if (bodyRemoveDelay >= 0.0f) Invoke("RemoveBody", bodyRemoveDelay);
}

void HealthComponent::RemoveBody() { platform::Destroy(object()); }
