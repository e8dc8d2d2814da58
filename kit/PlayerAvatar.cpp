#include "kit/PlayerAvatar.h"

#include "platform/scene/Describe.h"

namespace {
PlayerAvatar::DeathHook& DeathHookSlot() {
    static PlayerAvatar::DeathHook hook;
    return hook;
}
}  // namespace

platform::Ref<PlayerAvatar> PlayerAvatar::instance;

BL_DEFINE_COMPONENT(PlayerAvatar, platform::Component)

void PlayerAvatar::Describe(platform::Describer<PlayerAvatar>& d) {
    d.Property("hitPoints", &PlayerAvatar::GetHitPoints, &PlayerAvatar::SetHitPoints);
    d.Field("maximumHitPoints", &PlayerAvatar::maximumHitPoints);
    d.Field("crosshairObj", &PlayerAvatar::crosshairObj);
    d.Property("dead", &PlayerAvatar::IsDead, {});
    d.Op("ApplyDamage", &PlayerAvatar::ApplyDamage);
}

void PlayerAvatar::SetDeathHook(DeathHook hook) { DeathHookSlot() = std::move(hook); }

void PlayerAvatar::OnCreate() { instance = this; }

void PlayerAvatar::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void PlayerAvatar::ApplyDamage(float damage) {
    if (dead) return;
    hitPoints -= damage;
    if (hitPoints > 0.0f) return;
    dead = true;
    if (DeathHook onDeath = DeathHookSlot()) onDeath(*this);
}

void PlayerAvatar::SetHitPoints(float value) {
    hitPoints = value;
    if (hitPoints > 0.0f) dead = false;
}
