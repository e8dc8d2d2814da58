/*
 * Turns hits on a character into lost hit points, retaliation and a single death. ApplyDamage and
 * ApplyShot only pack their arguments into a Hit; ApplyHit does the work in a fixed order:
 * remember the attacker, let the agent react, publish the damage, subtract it, and on death
 * publish again and shut the character down. The agent reacts first because it may multiply the
 * damage, and its threshold is compared with the hit points held before this hit. The `dead` flag
 * guards the entry, so later hits leave no trace.
 */
#include "kit/characters/HealthComponent.h"

#include "kit/KitEvents.h"
#include "kit/ShotReceiver.h"
#include "kit/characters/NpcAgent.h"
#include "kit/characters/PlayerSenses.h"
#include "platform/anim/AnimationController.h"
#include "platform/audio/AudioSource.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/scene/Describe.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneEvents.h"
#include "platform/time/Time.h"

BL_DEFINE_COMPONENT(HealthComponent, platform::Component)

void HealthComponent::Describe(platform::Describer<HealthComponent>& d) {
    d.Field("hitPoints", &HealthComponent::hitPoints);
    d.Field("initialHitPoints", &HealthComponent::initialHitPoints);
    d.Field("bodyRemoveDelay", &HealthComponent::bodyRemoveDelay);
    d.Field("lastAttackerKind", &HealthComponent::lastAttackerKind);
    d.Field("lastAttacker", &HealthComponent::lastAttacker);
    d.Property("dead", &HealthComponent::IsDead, {});
    d.Op("ApplyDamage", &HealthComponent::ApplyDamage);
    d.Op("RemoveBody", &HealthComponent::RemoveBody);
}

// Overwrites whatever `initialHitPoints` held; later changes to `hitPoints` leave the retaliation
// threshold where it was.
void HealthComponent::OnCreate() { initialHitPoints = hitPoints; }

// The order of the tests decides: a blast caused by the player counts as Explosion, not Player.
HealthComponent::AttackerKind HealthComponent::KindOf(const Hit& hit) {
    if (hit.isExplosion) return AttackerKind::Explosion;
    if (hit.isPlayer) return AttackerKind::Player;
    if (hit.attacker) return AttackerKind::Character;
    return AttackerKind::Unknown;
}

void HealthComponent::ApplyDamage(float damage, glm::vec3 attackDir, glm::vec3 attackerPos,
                                  platform::Ref<platform::Object> attacker, bool isPlayer, bool isExplosion) {
    ApplyHit(Hit{damage, attackDir, attackerPos, attacker, isPlayer, isExplosion, false});
}

void HealthComponent::ApplyShot(const ShotInfo& shot, float damage) {
    // A known attacker's own position is preferred to the shot's starting point, which stands in
    // when nobody is known.
    const glm::vec3 from = shot.attacker ? shot.attacker->transform().position() : shot.origin;
    ApplyHit(Hit{damage, shot.direction, from, shot.attacker, shot.fromPlayer, shot.isExplosion, shot.isMelee});
}

// Takes the hit by reference so that the melee factor reaches the damage ApplyHit publishes and
// subtracts.
void HealthComponent::Retaliate(Hit& hit) {
    NpcAgent* agent = NpcAgent::Of(object());
    if (!agent) return;
    agent->SetAttackedTime(platform::Time::time());
    if (hit.isMelee && hit.isPlayer && agent->PlayerIsBehind()) hit.damage *= kMeleeFromBehind;
    // With 100 initial hit points the limit is 65. A first hit of 50 still sees 100 here and
    // causes no retaliation; the next one sees 50 and does.
    if (agent->Damaged() || agent->HuntsPlayer() || hitPoints >= kRetaliateBelow * initialHitPoints ||
        hit.isExplosion || !hit.attacker)
        return;
    if (hit.isPlayer) {
        if (agent->IgnoreFriendlyFire()) return;
        agent->SetTarget(hit.attacker.get(), nullptr, PlayerSenses::Of(hit.attacker.get()).ChestHeight());
        agent->MarkDamaged(true);
        return;
    }
    // Attackers without an agent, the character itself and members of its own faction never become
    // the target.
    NpcAgent* other = NpcAgent::Of(*hit.attacker);
    if (!other || other == agent || other->Faction() == agent->Faction()) return;
    agent->SetTarget(hit.attacker.get(), other, other->EyeHeight());
    agent->MarkDamaged(false);
}

void HealthComponent::ApplyHit(Hit hit) {
    if (dead) return;
    lastAttackerKind = KindOf(hit);
    lastAttacker = hit.attacker;
    Retaliate(hit);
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
    hit.damage = damage.damage;  // a listener may have changed it
    hitPoints -= hit.damage;
    if (hitPoints > 0.0f) return;
    // Set before publishing, so a hit dealt by a DeathEvent handler returns at the guard above
    // instead of killing twice.
    dead = true;
    platform::SceneEvents::Publish(DeathEvent{&object(), this, false, hit.attacker, hit.isPlayer, hit.isExplosion,
                                              hit.attackDir, hit.attackerPos});
    Die();
}

void HealthComponent::Die() {
    if (NpcAgent* agent = NpcAgent::Of(object())) {
        if (platform::AudioSource* voice = agent->Voice()) voice->Stop();
        // Disabling the agent also makes NpcAim drop its target, so the rifle is lowered.
        agent->AgentComponent().SetEnabled(false);
    }
    if (auto* nav = GetComponent<platform::NavMeshAgent>()) nav->SetEnabled(false);
    if (auto* anim = object().GetComponentInChildren<platform::AnimationController>()) {
        anim->SetInteger("AnimState", 0);
        anim->SetTrigger("Death");
    }
    // A delay of 0 still goes through Invoke; only a negative one leaves the body in place.
    if (bodyRemoveDelay >= 0.0f) Invoke("RemoveBody", bodyRemoveDelay);
    OnDied();
}

void HealthComponent::RemoveBody() { platform::Destroy(object()); }
