#pragma once
// The body of a security camera: it takes the player's shots. At 0 hit points it removes its field
// of view at once (a countdown in progress never completes), shows its destroyed look and destroy
// animation, and after `damageDelay` explodes with an effect and a sound. Once the sound is over a
// pooled camera is reset and handed back to its pool; a placed one stays as a wreck with its bullet
// marks cleared. Either way the component then switches itself off.
#include "kit/ShotReceiver.h"
#include "platform/render/Texture.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class AnimationController;
class AudioSource;
class Collider;
class MeshRenderer;
class Rigidbody;
}  // namespace platform

class ImpactEffects;

class CCTVCamera : public platform::Component, public ShotReceiver {
    BL_COMPONENT(CCTVCamera)
public:
    static constexpr float kSoundPollSeconds = 0.2f;
    static constexpr const char* kDestroyTrigger = "Destroy";

    platform::Ref<ImpactEffects> ImpactEffectsComponent;  // the scene's explosion effects
    float hitPoints = 100.0f;
    float damageDelay = 0.2f;
    std::uint32_t blastMask = 0;
    int objectPoolIndex = 0;  // 0: placed in the level, not pooled
    platform::Ref<platform::MeshRenderer> cameraMaterial;
    std::shared_ptr<platform::Texture> camTexture;  // the destroyed look
    platform::Ref<platform::Object> fov;
    platform::Ref<platform::Object> cameraSprite;

    void OnStart() override;

    void ApplyDamage(float damage);
    // The player's bullets and blasts; nobody else's shots touch a camera.
    void ReceiveShot(const ShotInfo& shot) override;

    bool isDetonated() const { return detonated; }

private:
    platform::Routine Detonate();
    platform::Routine DetectDestroyed();
    void ResetExplosiveObject();
    std::string CamTextureName() const { return camTextureName; }
    void SetCamTextureName(std::string name);
    int BlastMask() const { return static_cast<int>(blastMask); }
    void SetBlastMask(int mask) { blastMask = static_cast<std::uint32_t>(mask); }

    float initialHitPoints = 100.0f;
    float explosionDamageAmt = 0.0f;
    platform::Ref<platform::Object> myTransform;
    bool detonated = false;
    bool audioPlayed = false;
    platform::Ref<platform::AudioSource> aSource;
    platform::Ref<platform::Collider> hitCollider;
    platform::Ref<platform::Rigidbody> hitRigidbody;
    platform::Ref<platform::AnimationController> anim;
    std::string camTextureName;
};
