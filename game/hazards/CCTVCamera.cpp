/*
 * Takes damage until the hit points run out, then runs the camera's destruction in stages.
 * ApplyDamage makes the immediate changes once and starts Detonate, which waits, explodes and
 * starts DetectDestroyed, which waits for the sound to end and then recycles or cleans up the
 * object. The flag `detonated` keeps the sequence from starting twice, and `audioPlayed` tells the
 * last stage that the sound has had its chance to start.
 */
#include "game/hazards/CCTVCamera.h"

#include "game/shooting/KitLink.h"
#include "kit/effects/ImpactEffects.h"
#include "platform/anim/AnimationController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextureAssets.h"
#include "platform/scene/Describe.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

BL_DEFINE_COMPONENT(CCTVCamera, platform::Component)

void CCTVCamera::Describe(platform::Describer<CCTVCamera>& d) {
    d.Field("ImpactEffectsComponent", &CCTVCamera::ImpactEffectsComponent);
    d.Field("hitPoints", &CCTVCamera::hitPoints);
    d.Field("initialHitPoints", &CCTVCamera::initialHitPoints);
    d.Field("damageDelay", &CCTVCamera::damageDelay);
    d.Field("explosionDamageAmt", &CCTVCamera::explosionDamageAmt);
    d.Property<int>("blastMask", &CCTVCamera::BlastMask, &CCTVCamera::SetBlastMask);
    d.Field("myTransform", &CCTVCamera::myTransform);
    d.Field("detonated", &CCTVCamera::detonated);
    d.Field("audioPlayed", &CCTVCamera::audioPlayed);
    d.Field("objectPoolIndex", &CCTVCamera::objectPoolIndex);
    d.Field("aSource", &CCTVCamera::aSource);
    d.Field("hitCollider", &CCTVCamera::hitCollider);
    d.Field("hitRigidbody", &CCTVCamera::hitRigidbody);
    d.Field("anim", &CCTVCamera::anim);
    d.Field("cameraMaterial", &CCTVCamera::cameraMaterial);
    d.Property<std::string>("camTexture", &CCTVCamera::CamTextureName, &CCTVCamera::SetCamTextureName);
    d.Field("fov", &CCTVCamera::fov);
    d.Field("cameraSprite", &CCTVCamera::cameraSprite);
    d.Op("ApplyDamage", &CCTVCamera::ApplyDamage);
}

void CCTVCamera::SetCamTextureName(std::string name) {
    camTextureName = std::move(name);
    // An empty name clears the texture without a lookup.
    camTexture = camTextureName.empty() ? nullptr : platform::TextureAssets::Get(camTextureName);
}

void CCTVCamera::OnStart() {
    ImpactEffectsComponent = kitlink::PlayerImpactEffects();
    anim = GetComponent<platform::AnimationController>();
    aSource = GetComponent<platform::AudioSource>();
    myTransform = &object();
    // Taken at start, so that a pooled camera returns to the hit points it was set up with and not
    // to the class default.
    initialHitPoints = hitPoints;
}

void CCTVCamera::ReceiveShot(const ShotInfo& shot) {
    // The filter sits here only: a direct call to ApplyDamage counts whoever makes it.
    if (shot.fromPlayer) ApplyDamage(shot.damage);
}

void CCTVCamera::ApplyDamage(float damage) {
    hitPoints -= damage;
    // Exactly 0 is lethal. Later hits still lower the hit points but stop here: 60, 40 and 10 off
    // 100 leave -10 and one detonation.
    if (hitPoints > 0.0f || detonated) return;
    detonated = true;
    StartRoutine("Detonate", Detonate());
    if (platform::MeshRenderer* r = cameraMaterial.get()) r->material().texture = camTexture;
    if (platform::AnimationController* a = anim.get()) {
        // The field of view switches this controller off while the player is in view, so it has to
        // be on again for the destroy animation to play.
        a->SetEnabled(true);
        a->SetTrigger(kDestroyTrigger);
    }
    if (auto* box = GetComponent<platform::BoxCollider>()) box->SetEnabled(false);
    if (cameraSprite) cameraSprite->SetActive(false);
    if (platform::Object* view = fov.get()) platform::Destroy(*view);
}

platform::Routine CCTVCamera::Detonate() {
    co_await platform::WaitSeconds(damageDelay);
    if (ImpactEffects* effects = ImpactEffectsComponent.get())
        effects->ExplosionEffect(myTransform ? myTransform->transform().position() : transform().position());
    const float scale = platform::Time::timeScale();
    if (platform::AudioSource* s = aSource.get()) {
        // Pitch follows the time scale, so slow motion deepens the sound: at 0.5 it falls between
        // 0.375 and 0.5.
        s->pitch = platform::Random::Range(0.75f * scale, scale);
        s->Play();
    }
    // Set even when there is no audio source; DetectDestroyed would otherwise wait forever.
    audioPlayed = true;
    StartRoutine("DetectDestroyed", DetectDestroyed());
}

// Checks every 0.2 s whether the sound is over. A missing source counts as finished, so the
// clean-up then runs at the first check.
platform::Routine CCTVCamera::DetectDestroyed() {
    while (!(audioPlayed && !(aSource && aSource->IsPlaying()))) co_await platform::WaitSeconds(kSoundPollSeconds);
    if (objectPoolIndex != 0) {
        // Reset comes before the hand-over, so the object enters the pool with its flags cleared
        // and its hit points restored.
        ResetExplosiveObject();
        kitlink::RecycleToPool(objectPoolIndex, object());
    } else {
        kitlink::ClearBulletMarks(object());
    }
    SetEnabled(false);
}

void CCTVCamera::ResetExplosiveObject() {
    detonated = false;
    audioPlayed = false;
    hitPoints = initialHitPoints;
    if (auto* r = GetComponent<platform::MeshRenderer>()) r->SetEnabled(true);
}
