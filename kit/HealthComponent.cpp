#include "kit/HealthComponent.h"

#include "platform/scene/Describe.h"
#include "platform/scene/Scene.h"

namespace {
HealthComponent::DamageHook& DamageHookSlot() {
    static HealthComponent::DamageHook hook;
    return hook;
}
HealthComponent::DeathHook& DeathHookSlot() {
    static HealthComponent::DeathHook hook;
    return hook;
}
}  // namespace

BL_DEFINE_COMPONENT(HealthComponent, platform::Component)

void HealthComponent::Describe(platform::Describer<HealthComponent>& d) {
    d.Field("hitPoints", &HealthComponent::hitPoints);
    d.Field("initialHitPoints", &HealthComponent::initialHitPoints);
    d.Field("bodyRemoveDelay", &HealthComponent::bodyRemoveDelay);
    d.Property("dead", &HealthComponent::IsDead, {});
    d.Op("ApplyDamage", &HealthComponent::ApplyDamage);
    d.Op("RemoveBody", &HealthComponent::RemoveBody);
}

void HealthComponent::SetDamageHook(DamageHook hook) { DamageHookSlot() = std::move(hook); }
void HealthComponent::SetDeathHook(DeathHook hook) { DeathHookSlot() = std::move(hook); }

void HealthComponent::OnCreate() { initialHitPoints = hitPoints; }

void HealthComponent::ApplyDamage(float damage, glm::vec3 attackDir, glm::vec3 attackerPos,
                                  platform::Ref<platform::Object> attacker, bool isPlayer, bool isExplosion) {
    ApplyHit(Hit{damage, attackDir, attackerPos, attacker, isPlayer, isExplosion});
}

void HealthComponent::ApplyHit(Hit hit) {
    if (dead) return;
    // Copy the hooks: a hook may replace itself while it runs.
    if (DamageHook onDamage = DamageHookSlot()) onDamage(*this, hit);
    hitPoints -= hit.damage;
    if (hitPoints > 0.0f) return;
    dead = true;
    if (DeathHook onDeath = DeathHookSlot()) onDeath(*this, hit);
    if (bodyRemoveDelay >= 0.0f) Invoke("RemoveBody", bodyRemoveDelay);
}

void HealthComponent::RemoveBody() { platform::Destroy(object()); }
