/*
 * Resolves each shot by a random roll against a computed chance, not by tracing the bullet. Fire
 * takes the target from the agent, works out muzzle, aim point, distance and who is moving, rolls,
 * and hands the result to ShowShot before it applies damage to the target directly. A ray is cast
 * only for a miss, to find where its tracer and mark end. Position and time of the last shot are
 * carried over to the next one to judge the target's speed, and the agent pointer is cached
 * against the object's component version.
 */
#include "kit/characters/NpcWeapon.h"

#include "kit/KitEvents.h"
#include "kit/characters/ClipField.h"
#include "kit/characters/HealthComponent.h"
#include "kit/characters/NpcAgent.h"
#include "kit/effects/ImpactEffects.h"
#include "kit/effects/KitSounds.h"
#include "kit/player/PlayerAvatar.h"
#include "kit/weapons/ShotDelivery.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Describe.h"
#include "platform/scene/SceneEvents.h"
#include "platform/time/Time.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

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
    d.Field("muzzlePoint", &NpcWeapon::muzzlePoint);
    d.Field("range", &NpcWeapon::range);
    d.Field("tracerSpeed", &NpcWeapon::tracerSpeed);
    d.Field("missOffset", &NpcWeapon::missOffset);
    d.Field("fireSound", &NpcWeapon::fireSound);
    d.Field("shotsFired", &NpcWeapon::shotsFired);
    d.Field("hitsLanded", &NpcWeapon::hitsLanded);
    d.Op("Fire", &NpcWeapon::Fire);
    d.Op("HideFlash", &NpcWeapon::HideFlash);
}

void NpcWeapon::OnCreate() {
    // The clip is picked once, here. Changing silenced later alters the announced noise but not
    // the sound that is played.
    if (!fireSound) fireSound = KitSounds::Get(silenced ? "SilencedShot" : "Gunshot");
    auto& source = object().AddComponent<platform::AudioSource>();
    source.playOnAwake = false;
    source.spatialBlend = 1.0f;
    source.maxDistance = 120.0f;
    source.rolloffMode = platform::AudioRolloffMode::Linear;
    report_ = &source;
    if (muzzleFlash) muzzleFlash->SetActive(false);
}

// Looks the agent up only when the component version has moved on. A null result is cached as
// well, so a weapon without an agent does not search on every call.
NpcAgent* NpcWeapon::Agent() {
    if (agentVersion_ != object().componentsVersion()) {
        agentVersion_ = object().componentsVersion();
        agent_ = NpcAgent::Of(object());
    }
    return agent_;
}

// Blends linearly from the close to the far chance, then applies the movement factors. With the
// defaults, 20 units is half of effectiveRange, so t is 0.5 and the chance 0.5; a moving target
// makes it 0.3, and a moving shooter as well 0.21. An effectiveRange of zero or less gives the far
// chance at every distance.
float NpcWeapon::HitChance(float distance, bool targetMoving, bool shooterMoving) const {
    const float t = effectiveRange > 0.0f ? std::clamp(distance / effectiveRange, 0.0f, 1.0f) : 1.0f;
    float chance = closeHitChance + (farHitChance - closeHitChance) * t;
    if (targetMoving) chance *= movingTargetFactor;
    if (shooterMoving) chance *= movingShooterFactor;
    return std::clamp(chance, 0.0f, 1.0f);
}

glm::vec3 NpcWeapon::MuzzlePosition() const {
    if (const platform::Object* m = muzzlePoint.get()) return m->transform().position();
    const NpcAgent* agent = agent_;
    return transform().position() + transform().up() * (agent ? agent->EyeHeight() : 0.0f);
}

glm::vec3 NpcWeapon::AimPoint(const platform::Object& target) const {
    // A const method cannot refresh the cache, so it uses the cached agent only while the version
    // still matches and otherwise looks it up for this call.
    const NpcAgent* agent = agent_ && agentVersion_ == object().componentsVersion() ? agent_ : NpcAgent::Of(object());
    if (!agent || agent->Target() != &target) return target.transform().position();
    return target.transform().position() + target.transform().up() * agent->TargetEyeHeight();
}

void NpcWeapon::Fire() {
    NpcAgent* agent = Agent();
    if (!agent) return;
    platform::Object* target = agent->Target();
    if (!target) return;
    // Counted after the early returns, so calls without an agent or a target are not shots.
    ++shotsFired;
    const float now = platform::Time::time();
    const glm::vec3 muzzle = MuzzlePosition();
    const glm::vec3 targetPos = target->transform().position();

    // Target movement from where it stood at the last shot at it.
    bool targetMoving = false;
    // The same target, a clock that has advanced (which also avoids dividing by zero) and an
    // earlier shot are all needed; otherwise the target counts as still. The speed is the
    // straight-line average between shots: 0.5 units in 0.25 s is 2 units per second, which is
    // moving, while a target that dodged and came back reads as still.
    if (lastTarget_.get() == target && now > lastTargetTime_ && lastTargetTime_ >= 0.0f)
        targetMoving = glm::distance(targetPos, lastTargetPos_) / (now - lastTargetTime_) > 1.0f;
    lastTarget_ = target;
    lastTargetPos_ = targetPos;
    lastTargetTime_ = now;
    const auto* nav = GetComponent<platform::NavMeshAgent>();
    // A shooter without a nav agent counts as standing.
    const bool shooterMoving = nav && glm::length(nav->velocity()) > 0.5f;

    const glm::vec3 aim = AimPoint(*target);
    const float distance = glm::distance(muzzle, aim);
    const bool hit = platform::Random::Value() < HitChance(distance, targetMoving, shooterMoving);
    // Effects first: the hit may end the target (a dead character's object can go at once).
    ShowShot(muzzle, aim, *target, hit);
    if (hit) {
        ++hitsLanded;
        // With the muzzle exactly on the aim point there is no direction to divide out, so the
        // weapon's forward stands in.
        const glm::vec3 dir = distance > 0.0f ? (aim - muzzle) / distance : transform().forward();
        if (auto* avatar = target->GetComponent<PlayerAvatar>())
            avatar->ApplyHit(damage, dir, muzzle, &object(), false);
        else if (auto* health = target->GetComponentInParent<HealthComponent>())
            health->ApplyDamage(damage, dir, muzzle, &object(), false, false);
    }

    if (muzzleFlash) {
        muzzleFlash->SetActive(true);
        // Drops the hide still pending from the previous shot. With shots 0.04 s apart and a flash
        // of 0.06 s, it would otherwise put out the second flash after 0.02 s.
        CancelInvoke("HideFlash");
        Invoke("HideFlash", flashTime);
    }
    if (auto* source = report_.get(); source && fireSound) {
        source->pitch = platform::Random::Range(0.95f, 1.05f);
        source->PlayOneShot(fireSound, 1.0f);
    }
    Announce(muzzle);
}

void NpcWeapon::ShowShot(glm::vec3 muzzle, glm::vec3 aim, platform::Object& target, bool hit) {
    ImpactEffects* effects = ImpactEffects::instance.get();
    // Without effects in the scene the shot is simply not drawn; the roll is already made and Fire
    // still applies the damage.
    if (!effects) return;
    glm::vec3 toAim = aim - muzzle;
    const float distance = glm::length(toAim);
    if (distance < 1e-3f) return;
    toAim /= distance;
    if (hit) {
        // Blood where the bullet meets the target, a little in front of its aim point.
        const glm::vec3 at = aim - toAim * 0.15f;
        effects->TracerEffect(muzzle, at, tracerSpeed);
        effects->BulletImpact(at, -toAim, &target, ImpactEffects::Surface::Flesh);
        return;
    }
    // A miss passes beside the target (to a side or over it) and flies on to what is behind. Its
    // scatter comes from the weapon's own sequence: effects leave the game's random draws alone.
    glm::vec3 side = glm::cross(toAim, glm::vec3(0.0f, 1.0f, 0.0f));
    // The cross product vanishes for a shot straight up or down, where normalising it would give
    // NaN, so the x axis serves as the side.
    side = glm::length(side) > 1e-4f ? glm::normalize(side) : glm::vec3(1.0f, 0.0f, 0.0f);
    const glm::vec3 up = glm::cross(side, toAim);
    auto next = [this] { // xorshift32, 0..1
        scatter_ ^= scatter_ << 13;
        scatter_ ^= scatter_ >> 17;
        scatter_ ^= scatter_ << 5;
        // The top 24 bits fit a float exactly, which keeps the result below 1. The state must not
        // be zero, since xorshift would then stay at zero; from a nonzero seed it cannot get
        // there.
        return static_cast<float>(scatter_ >> 8) / static_cast<float>(1u << 24);
    };
    // The cosine of this angle stays above 0.36, so every miss keeps a sideways part of more than
    // a third of its offset.
    const float angle = -1.2f + 2.4f * next(); // radians from the side toward over the target
    // Between 1 and 1.8 times missOffset: 0.9 to 1.62 units with the default.
    const float offset = missOffset * (1.0f + 0.8f * next());
    const float leftOrRight = next() < 0.5f ? -1.0f : 1.0f;
    const glm::vec3 past = aim + (side * std::cos(angle) * leftOrRight + up * std::sin(angle)) * offset;
    const glm::vec3 dir = glm::normalize(past - muzzle);
    platform::Physics::RaycastAll(muzzle, dir, range, platform::kDefaultQueryMask, missHits_);
    const platform::RaycastHit* first = nullptr;
    // Takes the first hit that is not part of the shooter, whose own colliders may lie around the
    // muzzle. This needs the hits listed nearest first.
    for (const platform::RaycastHit& h : missHits_) {
        const platform::Object* o = h.object();
        if (!o || ShotDelivery::IsWithin(o, &object())) continue;
        first = &h;
        break;
    }
    const glm::vec3 end = first ? first->point : muzzle + dir * range;
    effects->TracerEffect(muzzle, end, tracerSpeed);
    // A stray that meets someone else leaves no mark on them: only the aimed shot hurts.
    if (first && ImpactEffects::SurfaceOf(first->object()) != ImpactEffects::Surface::Flesh)
        effects->BulletImpact(first->point, first->normal, first->object(), ImpactEffects::SurfaceOf(first->object()));
}

void NpcWeapon::HideFlash() {
    if (muzzleFlash) muzzleFlash->SetActive(false);
}

// Published for silenced shots too. The loudness is not lowered for them; the silenced flag
// travels beside it for listeners to weigh.
void NpcWeapon::Announce(glm::vec3 position) {
    NoiseEvent noise;
    noise.position = position;
    noise.loudness = reportLoudness;
    noise.silenced = silenced;
    noise.source = &object();
    noise.fromPlayer = false;
    platform::SceneEvents::Publish(noise);
}
