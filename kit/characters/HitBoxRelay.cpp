/*
 * Passes hits on one body part to the character's HealthComponent, scaling them by the part's
 * multiplier when they come from the player.
 */
#include "kit/characters/HitBoxRelay.h"

#include "kit/characters/HealthComponent.h"
#include "platform/scene/Describe.h"

BL_DEFINE_COMPONENT(HitBoxRelay, platform::Component)

void HitBoxRelay::Describe(platform::Describer<HitBoxRelay>& d) {
    d.Field("damageMultiplier", &HitBoxRelay::damageMultiplier);
    d.Field("health", &HitBoxRelay::health);
    d.Op("ApplyDamage", &HitBoxRelay::ApplyDamage);
}

HealthComponent* HitBoxRelay::Health() {
    // Found among the parents on first use and kept; while it is null, each hit searches again and
    // is dropped if nothing turns up.
    if (!health) health = object().GetComponentInParent<HealthComponent>();
    return health.get();
}

void HitBoxRelay::ApplyDamage(float damage, glm::vec3 attackDir, glm::vec3 attackerPos,
                              platform::Ref<platform::Object> attacker, bool isPlayer, bool isExplosion) {
    if (HealthComponent* h = Health())
        h->ApplyDamage(isPlayer ? damage * damageMultiplier : damage, attackDir, attackerPos, attacker, isPlayer,
                       isExplosion);
}

void HitBoxRelay::ReceiveShot(const ShotInfo& shot) {
    if (HealthComponent* h = Health()) h->ApplyShot(shot, shot.fromPlayer ? shot.damage * damageMultiplier : shot.damage);
}
