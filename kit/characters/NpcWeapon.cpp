/*
 * Resolves a character's shot by a roll against a hit chance, with no ray cast. Fire takes the
 * target and both eye heights from the agent, works out distance and movement, rolls, and on a hit
 * damages the target's component directly. Flash, sound and noise follow whether the roll hit or
 * not. The target's movement is judged from the position and time kept at the previous shot, so
 * those fields carry state from one call to the next. OnCreate has to run first for the report to
 * be heard, since it makes the audio source.
 */
#include "kit/characters/NpcWeapon.h"

#include "kit/KitEvents.h"
#include "kit/characters/HealthComponent.h"
#include "kit/player/PlayerAvatar.h"
#include "kit/characters/ClipField.h"
#include "kit/characters/NpcAgent.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/scene/Describe.h"
#include "platform/scene/SceneEvents.h"
#include "platform/time/Time.h"

#include <glm/geometric.hpp>

#include <algorithm>

BL_DEFINE_COMPONENT(NpcWeapon, platform::Component)

void NpcWeapon::Describe(platform::Describer<NpcWeapon>& d) {
    d.Field("damage", &NpcWeapon::damage);
    d.Field("closeHitChance", &NpcWeapon::closeHitChance);
    d.Field("farHitChance", &NpcWeapon::farHitChance);
    d.Field("effectiveRange", &NpcWeapon::effectiveRange);
    d.Field("movingTargetFactor", &NpcWeapon::movingTargetFactor);
    d.Field("movingShooterFactor", &NpcWeapon::movingShooterFactor);
    d.Field("reportLoudness", &NpcWeapon::reportLoudness);
    d.Field("silenced", &NpcWeapon::silenced);
    d.Field("flashTime", &NpcWeapon::flashTime);
    d.Field("muzzleFlash", &NpcWeapon::muzzleFlash);
    d.Field("fireSound", &NpcWeapon::fireSound);
    d.Field("shotsFired", &NpcWeapon::shotsFired);
    d.Field("hitsLanded", &NpcWeapon::hitsLanded);
    d.Op("Fire", &NpcWeapon::Fire);
    d.Op("HideFlash", &NpcWeapon::HideFlash);
}

void NpcWeapon::OnCreate() {
    // `silenced` only picks the default clip, once, here. Changing it later alters the noise event
    // but not the sound.
    if (!fireSound) fireSound = platform::SoundBank::Find(silenced ? "SilencedShot" : "Gunshot");
    auto& source = object().AddComponent<platform::AudioSource>();
    source.playOnAwake = false;
    source.spatialBlend = 1.0f;
    source.maxDistance = 120.0f;
    source.rolloffMode = platform::AudioRolloffMode::Linear;
    report_ = &source;
    if (muzzleFlash) muzzleFlash->SetActive(false);
}

NpcAgent* NpcWeapon::Agent() {
    // The cached agent is a raw pointer, so it must be looked up again once the object's
    // components have changed; otherwise it could outlive the component.
    if (agentVersion_ != object().componentsVersion()) {
        agentVersion_ = object().componentsVersion();
        agent_ = NpcAgent::Of(object());
    }
    return agent_;
}

float NpcWeapon::HitChance(float distance, bool targetMoving, bool shooterMoving) const {
    // With the defaults, 20 units give t = 0.5 and a chance of 0.85 - 0.7 * 0.5 = 0.5; a moving
    // target lowers that to 0.3, and a moving shooter as well to 0.21. A range of zero or less
    // counts as the far end, which avoids dividing by it.
    const float t = effectiveRange > 0.0f ? std::clamp(distance / effectiveRange, 0.0f, 1.0f) : 1.0f;
    float chance = closeHitChance + (farHitChance - closeHitChance) * t;
    if (targetMoving) chance *= movingTargetFactor;
    if (shooterMoving) chance *= movingShooterFactor;
    return std::clamp(chance, 0.0f, 1.0f);
}

void NpcWeapon::Fire() {
    NpcAgent* agent = Agent();
    if (!agent) return;
    platform::Object* target = agent->Target();
    if (!target) return;
    ++shotsFired;
    const float now = platform::Time::time();
    const glm::vec3 muzzle = transform().position() + transform().up() * agent->EyeHeight();
    const glm::vec3 targetPos = target->transform().position();

    // Target movement from where it stood at the last shot at it.
    bool targetMoving = false;
    // Movement can only be told from a second shot at the same target; a first shot treats it as
    // standing. The strict time test also keeps two shots at the same game time from dividing by
    // zero. A target now 3 units away from where it was 2 seconds ago made 1.5 units per second
    // and counts as moving.
    if (lastTarget_.get() == target && now > lastTargetTime_ && lastTargetTime_ >= 0.0f)
        targetMoving = glm::distance(targetPos, lastTargetPos_) / (now - lastTargetTime_) > 1.0f;
    lastTarget_ = target;
    lastTargetPos_ = targetPos;
    lastTargetTime_ = now;
    const auto* nav = GetComponent<platform::NavMeshAgent>();
    const bool shooterMoving = nav && glm::length(nav->velocity()) > 0.5f;

    const glm::vec3 aim = targetPos + target->transform().up() * agent->TargetEyeHeight();
    const float distance = glm::distance(muzzle, aim);
    if (platform::Random::Value() < HitChance(distance, targetMoving, shooterMoving)) {
        ++hitsLanded;
        // With muzzle and aim at the same point there is no direction to normalise, so the
        // shooter's forward stands in.
        const glm::vec3 dir = distance > 0.0f ? (aim - muzzle) / distance : transform().forward();
        // The avatar is tried first, so a target with both components takes the hit once, through
        // the avatar.
        if (auto* avatar = target->GetComponent<PlayerAvatar>())
            avatar->ApplyHit(damage, dir, muzzle, &object(), false);
        else if (auto* health = target->GetComponentInParent<HealthComponent>())
            health->ApplyDamage(damage, dir, muzzle, &object(), false, false);
    }

    if (muzzleFlash) {
        muzzleFlash->SetActive(true);
        // Drops the hide still pending from the last shot, which would cut this flash short when
        // shots come faster than flashTime.
        CancelInvoke("HideFlash");
        Invoke("HideFlash", flashTime);
    }
    if (auto* source = report_.get(); source && fireSound) {
        source->pitch = platform::Random::Range(0.95f, 1.05f);
        source->PlayOneShot(fireSound, 1.0f);
    }
    Announce(muzzle);
}

void NpcWeapon::HideFlash() {
    if (muzzleFlash) muzzleFlash->SetActive(false);
}

void NpcWeapon::Announce(glm::vec3 position) {
    NoiseEvent noise;
    noise.position = position;
    noise.loudness = reportLoudness;
    noise.silenced = silenced;
    noise.source = &object();
    noise.fromPlayer = false;
    platform::SceneEvents::Publish(noise);
}
