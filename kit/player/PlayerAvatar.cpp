/*
 * Keeps the player's hit points, turns damage into events and runs the use action. Damage from
 * ApplyDamage and ReceiveShot funnels into ApplyHit, the one place that subtracts it and declares
 * death; SetHitPoints is the way back to life. Both switch the controls through the PlayerInput on
 * the same object. OnUpdate reads the resulting state to drive the reticle, the follow order and
 * the hurt overlay.
 */
#include "kit/player/PlayerAvatar.h"

#include "kit/KitEvents.h"
#include "kit/effects/ImpactEffects.h"
#include "kit/player/CameraController.h"
#include "kit/player/PlayerInput.h"
#include "platform/core/Log.h"
#include "platform/input/InputState.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Describe.h"
#include "platform/scene/SceneEvents.h"
#include "platform/time/Time.h"

#include <vector>

platform::Ref<PlayerAvatar> PlayerAvatar::instance;

BL_DEFINE_COMPONENT(PlayerAvatar, platform::Component)

void PlayerAvatar::Describe(platform::Describer<PlayerAvatar>& d) {
    d.Property("hitPoints", &PlayerAvatar::GetHitPoints, &PlayerAvatar::SetHitPoints);
    d.Field("maximumHitPoints", &PlayerAvatar::maximumHitPoints);
    d.Field("crosshairObj", &PlayerAvatar::crosshairObj);
    d.Field("useReticle", &PlayerAvatar::useReticle);
    d.Field("impactEffects", &PlayerAvatar::impactEffects);
    d.Field("hurtOverlay", &PlayerAvatar::hurtOverlay);
    d.Field("useRange", &PlayerAvatar::useRange);
    d.Field("explosionFactor", &PlayerAvatar::explosionFactor);
    d.Field("lastHitTime", &PlayerAvatar::lastHitTime);
    d.Property("dead", &PlayerAvatar::IsDead, {});
    d.Op("ApplyDamage", &PlayerAvatar::ApplyDamage);
}

void PlayerAvatar::OnCreate() {
    // A player that is already being destroyed does not count, so its successor can take over the
    // instance before the old one is gone.
    if (PlayerAvatar* other = instance.get(); other && other != this && !other->isDestroying()) {
        platform::Log::Error("PlayerAvatar on '" + object().path() + "': the scene already has a player at '" +
                             other->object().path() + "'; this one stays off");
        // Disabling alone does not stop direct calls to ApplyHit, so the flag is tested there as
        // well.
        duplicate_ = true;
        SetEnabled(false);
        return;
    }
    instance = this;
    if (!impactEffects) impactEffects = ImpactEffects::instance;
}

void PlayerAvatar::OnDestroy() {
    // A duplicate, or a player already replaced by a newer one, must not clear a reference that
    // points to someone else.
    if (instance.get() == this) instance.reset();
}

void PlayerAvatar::SetControls(bool on) {
    if (PlayerInput* input = GetComponent<PlayerInput>()) input->inputEnabled = on;
}

// The player's own position stands in for the attacker's. DamageIndicator finds no horizontal
// distance between the two and lights no marker.
void PlayerAvatar::ApplyDamage(float damage) { ApplyHit(damage, glm::vec3(0.0f), transform().position(), {}, false); }

void PlayerAvatar::ApplyHit(float damage, glm::vec3 attackDir, glm::vec3 attackerPos,
                            platform::Ref<platform::Object> attacker, bool isExplosion) {
    if (dead || duplicate_ || damage <= 0.0f) return;
    DamageEvent hit;
    hit.target = &object();
    hit.targetIsPlayer = true;
    // With `explosionFactor` 0.5, a blast of 40 is published as 20, so listeners see the scaled
    // value.
    hit.damage = isExplosion ? damage * explosionFactor : damage;
    hit.attackDir = attackDir;
    hit.attackerPos = attackerPos;
    hit.attacker = attacker;
    hit.isExplosion = isExplosion;
    // Has to come before the subtraction, which reads the damage back from the event.
    platform::SceneEvents::Publish(hit);
    hitPoints -= hit.damage;  // a listener may have changed it
    lastHitTime = platform::Time::time();
    if (hitPoints > 0.0f) return;
    // Set before the DeathEvent goes out, so a listener asking IsDead gets true, and further hits
    // are ignored from here on.
    dead = true;
    SetControls(false);
    DeathEvent death;
    death.victim = &object();
    death.victimIsPlayer = true;
    death.attacker = attacker;
    death.isExplosion = isExplosion;
    death.attackDir = attackDir;
    death.attackerPos = attackerPos;
    platform::SceneEvents::Publish(death);
}

void PlayerAvatar::ReceiveShot(const ShotInfo& shot) {
    if (shot.fromPlayer && !shot.isExplosion) return;  // the player's own bullets pass its body
    // The attacker's present position is preferred to the shot's origin, which serves only when
    // there is no attacker.
    const glm::vec3 from = shot.attacker ? shot.attacker->transform().position() : shot.origin;
    ApplyHit(shot.damage, shot.direction, from, shot.attacker, shot.isExplosion);
}

void PlayerAvatar::SetHitPoints(float value) {
    hitPoints = value;
    // Only the revival is handled here; a value of 0 or below does not run the death path, which
    // belongs to ApplyHit.
    if (hitPoints > 0.0f && dead) {
        dead = false;
        SetControls(true);
    }
}

platform::Component* PlayerAvatar::UsableCharacter() const {
    const CameraController* camera = CameraController::Main();
    if (!camera || dead) return nullptr;
    platform::Physics::RaycastAll(camera->EyePosition(), camera->AimDirection(), useRange, platform::kDefaultQueryMask,
                                  useHits_);
    for (const platform::RaycastHit& h : useHits_) {
        const platform::Object* o = h.object();
        if (!o) continue;
        // The ray can strike the player's own colliders, so a hit on this object or anything below
        // it is passed over. The first hit that is not the player's own decides the result,
        // whatever it is.
        bool own = false;
        for (const platform::Object* p = o; p; p = p->parent()) own = own || p == &object();
        if (own) continue;
        for (const platform::Object* p = o; p; p = p->parent())
            for (const auto& c : p->components()) {
                // The hit may be on a limb or other child, hence the walk up the parents. The
                // first component of type "AI" met on the way settles it: returned if it meets all
                // the conditions, null otherwise.
                if (!c->type().IsA("AI")) continue;
                const platform::FieldInfo* faction = c->type().FindField("factionNum");
                const platform::FieldInfo* follows = c->type().FindField("followOnUse");
                if (c->enabled() && faction && follows && faction->get(*c).AsInt().value_or(0) == 1 &&
                    follows->get(*c).AsBool().value_or(false))
                    return c.get();
                return nullptr;
            }
        return nullptr;  // the nearest thing in the way is not a character that follows
    }
    return nullptr;
}

void PlayerAvatar::OnUpdate() {
    if (duplicate_) return;
    platform::Component* usable = UsableCharacter();
    // SetActive is called only when the state has to change. While dead, UsableCharacter returns
    // null, which also hides the reticle.
    if (platform::Object* reticle = useReticle.get(); reticle && reticle->activeSelf() != (usable != nullptr))
        reticle->SetActive(usable != nullptr);
    const PlayerInput* input = GetComponent<PlayerInput>();
    // The order is looked up by name with no arguments; an agent that does not describe it simply
    // ignores the press.
    if (usable && input && input->UsePressed())
        if (const platform::OpInfo* order = usable->type().FindOp("CommandNPC", 0)) order->call(*usable, {});
    if (platform::Object* overlay = hurtOverlay.get()) {
        // The starting `lastHitTime` of -16 keeps the overlay dark at game time 0, and death cuts
        // the flash short.
        const bool hurt = platform::Time::time() - lastHitTime < 0.25f && !dead;
        if (overlay->activeSelf() != hurt) overlay->SetActive(hurt);
    }
}
