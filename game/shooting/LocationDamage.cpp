/*
 * Turns hits on single body parts into damage on the character's shared health, and pays out
 * head-shot kills. ReplaceRelays fits the parts of a character with this component and links each
 * to the character's AI; a shot then enters through ReceiveShot, which forwards to ApplyDamage,
 * and that reaches the health through the AI link. A scoring head shot updates the mission counter
 * in UiManager, the saved totals and the on-screen banner, which the example1 routine hides again.
 */
#include "game/shooting/LocationDamage.h"

#include "game/ai/AI.h"
#include "game/mission/UiManager.h"
#include "game/saved/SavedKeys.h"
#include "game/saved/SavedProgress.h"
#include "kit/characters/HealthComponent.h"
#include "kit/characters/HitBoxRelay.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundBank.h"
#include "platform/audio/SoundSynth.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Describe.h"
#include "platform/scene/Scene.h"

#include <glm/geometric.hpp>

BL_DEFINE_COMPONENT(LocationDamage, platform::Component)

void LocationDamage::Describe(platform::Describer<LocationDamage>& d) {
    d.Field("AIComponent", &LocationDamage::AIComponent);
    d.Field("damageMultiplier", &LocationDamage::damageMultiplier);
    d.Field("damageForce", &LocationDamage::damageForce);
    // The clip is described by its sound bank name, with an empty string standing for no clip.
    d.Property<std::string>("headShot", &LocationDamage::HeadShotName, &LocationDamage::SetHeadShotName);
    d.Field("headShotState", &LocationDamage::headShotState);
    d.Field("sloMoKillChance", &LocationDamage::sloMoKillChance);
    d.Field("sloMoTime", &LocationDamage::sloMoTime);
    d.Field("rewardamount", &LocationDamage::rewardamount);
    d.Field("myTransform", &LocationDamage::myTransform);
    d.Field("thisRigidBody", &LocationDamage::thisRigidBody);
    d.Field("GlobalHeadShotCount", &LocationDamage::GlobalHeadShotCount);
    d.Op("ApplyDamage", &LocationDamage::ApplyDamage);
}

std::string LocationDamage::HeadShotName() const { return headShot ? headShot->Name() : std::string(); }
void LocationDamage::SetHeadShotName(std::string name) {
    headShot = name.empty() ? nullptr : platform::SoundBank::Find(name);
}

void LocationDamage::OnEnable() {
    myTransform = &object();
    // Clearing the flag lets a part that is switched on again score a new head shot.
    headShotState = false;
    thisRigidBody = GetComponent<platform::Rigidbody>();
}

// Only this running count restarts; the saved total under GlobalHeadShotGet carries on.
void LocationDamage::OnStart() { GlobalHeadShotCount = 0; }

// The clip is built once, on the first call, and shared by every head after that. Adding it to the
// bank lets SetHeadShotName find it again by name.
std::shared_ptr<const platform::AudioClip> LocationDamage::HeadShotClip() {
    static const auto clip = [] {
        auto c = platform::SoundSynth::Make(platform::SynthSound::DialogPop, 7);
        platform::SoundBank::Add(c);
        return c;
    }();
    return clip;
}

// Swaps each hit-box relay under the character, inactive ones included, for a LocationDamage with
// the same multiplier, and returns how many were swapped. Without an AI on the character the parts
// get a null link, and ApplyDamage then ignores their hits.
int LocationDamage::ReplaceRelays(platform::Object& character) {
    AI* agent = character.GetComponent<AI>();
    int changed = 0;
    for (HitBoxRelay* relay : character.GetComponentsInChildren<HitBoxRelay>(true)) {
        platform::Object& part = relay->object();
        auto& located = part.AddComponent<LocationDamage>();
        located.damageMultiplier = relay->damageMultiplier;
        located.AIComponent = agent;
        // Having a clip is what marks a part as the head: ApplyDamage scores no head shot where
        // headShot is null.
        if (part.name == "NeckHead") located.headShot = HeadShotClip();
        // Switched off at once (a template may be copied before a queued removal happens).
        relay->SetEnabled(false);
        platform::Destroy(*relay);
        ++changed;
    }
    return changed;
}

HealthComponent* LocationDamage::CharacterHealth() const {
    const AI* agent = AIComponent.get();
    return agent ? agent->CharacterHealthComponent.get() : nullptr;
}

// Damages the character, pushes this part, then decides whether the hit was a scoring head shot.
// The push needs a non-zero direction, because normalizing a zero vector gives NaN.
void LocationDamage::ApplyDamage(float damage, glm::vec3 attackDir, glm::vec3 attackerPos,
                                 platform::Ref<platform::Object> attacker, bool isPlayer, bool isExplosion) {
    HealthComponent* health = CharacterHealth();
    if (!health) {
        platform::Log::Debug(kMissingAgentMessage);
        return;
    }
    // A kill's keys and its head shot's count and reward are saved in one commit.
    platform::Prefs::Batch hit;
    // Only the hit that kills can be a head shot: rounds on a body already down score nothing.
    const bool alreadyDead = health->IsDead();
    // The part's multiplier counts for the player only: with a multiplier of 4, a hit of 25 deals
    // 100 from the player and 25 from anyone else.
    const float dealt = isPlayer ? damageMultiplier * damage : damage;
    health->ApplyDamage(dealt, attackDir, attackerPos, attacker, isPlayer, isExplosion);
    // The part's own body takes the push (a ragdoll part once the character is down).
    if (platform::Rigidbody* body = thisRigidBody.get(); body && !body->isKinematic && glm::length(attackDir) > 0.0f)
        body->AddForce(glm::normalize(attackDir) * damageForce, platform::ForceMode::Impulse);
    if (!isPlayer) return;

    const float distance = glm::distance(transform().position(), attackerPos);
    // hitPoints is read after the damage, so together with alreadyDead this singles out the hit
    // that took the last points. A distance of exactly kHeadShotRange is already too far.
    if (!headShot || headShotState || alreadyDead || health->hitPoints > 0.0f || distance >= kHeadShotRange ||
        isExplosion)
        return;
    platform::AudioMixer::SourceSettings sound;
    sound.volume = 1.0f;
    sound.spatialBlend = 1.0f;
    sound.pitch = 1.0f;
    sound.minDistance = 1.0f;
    sound.maxDistance = 500.0f;
    platform::AudioSource::PlayClipAtPoint(headShot, transform().position(), sound);
    if (UiManager* ui = UiManager::instance.get())
        if (ui->headshottext) ui->headshottext->SetActive(true);
    // Counted even when no UiManager is alive, since the counter is static.
    ++UiManager::HeadShotLevel;
    ++GlobalHeadShotCount;
    SavedProgress::AddToInt(SavedKeys::GlobalHeadShotGet, 1);
    platform::Log::Debug("HeadShot");
    StartRoutine("example1", example1());
    // rewardamount receives the whole new balance that AddToInt returns, not just the reward.
    rewardamount = SavedProgress::AddToInt(SavedKeys::TotalEarning, kHeadShotReward);
    // Blocks a second reward from this part until OnEnable clears the flag.
    headShotState = true;
}

void LocationDamage::ReceiveShot(const ShotInfo& shot) {
    // The shot's origin stands in for a missing attacker, so the head-shot range can still be
    // measured.
    const glm::vec3 from = shot.attacker ? shot.attacker->transform().position() : shot.origin;
    ApplyDamage(shot.damage, shot.direction, from, shot.attacker, shot.fromPlayer, shot.isExplosion);
}

// The UiManager is looked up again after the wait, as it may have gone in the meantime.
platform::Routine LocationDamage::example1() {
    co_await platform::WaitSeconds(kBannerSeconds);
    platform::Log::Debug("5min");
    if (UiManager* ui = UiManager::instance.get())
        if (ui->headshottext) ui->headshottext->SetActive(false);
}

// Stops a character whose AI is enabled from colliding with parts of one whose AI is switched off.
// Only the two colliders that touched are exempted, so other pairs are handled as they meet.
void LocationDamage::OnCollisionEnter(const platform::Collision& collision) {
    if (!AIComponent || !AIComponent->enabled()) return;
    platform::Collider* other = collision.collider.get();
    platform::Collider* mine = collision.thisCollider.get();
    if (!other || !mine) return;
    const LocationDamage* part = other->object().GetComponent<LocationDamage>();
    if (!part || !part->AIComponent || part->AIComponent->enabled()) return;
    platform::Physics::IgnoreCollision(*other, *mine, true);
    platform::Log::Debug("Shot" + other->object().name);
}
