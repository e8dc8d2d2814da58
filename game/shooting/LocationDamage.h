#pragma once
// One hit-box part of a character (head, torso, limb). Every weapon's hit on the part's collider
// arrives here and goes on to the character's one HealthComponent, reached through the
// character's agent: the player's damage times the part's factor, everyone else's unchanged. A
// close player hit that kills, on a part that has a head-shot sound, is a head shot: the sound, the HUD
// banner for 3 s, the counters and 150 more earnings, at most once per enable of the part.
// Living characters stop bumping into the parts of dead ones.
#include "kit/ShotReceiver.h"
#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <glm/vec3.hpp>

#include <memory>
#include <string>

class AI;
class HealthComponent;
namespace platform {
class Rigidbody;
}

class LocationDamage : public platform::Component, public ShotReceiver {
    BL_COMPONENT(LocationDamage)
public:
    static constexpr float kHeadShotRange = 15.0f;   // a head shot needs the shooter closer than this
    static constexpr int kHeadShotReward = 150;       // earnings added per head shot
    static constexpr float kBannerSeconds = 3.0f;     // the head-shot banner stays this long
    static constexpr const char* kMissingAgentMessage =
        "<color=red>LocationDamage:</color> NPC body part hit without reference to its main AI script "
        "component, please set reference in inspector.";

    // The agent of the character this part belongs to; its `CharacterHealthComponent` is the
    // health every hit goes to.
    platform::Ref<AI> AIComponent;
    float damageMultiplier = 1.0f;
    float damageForce = 2.75f;
    std::shared_ptr<const platform::AudioClip> headShot;  // set: this part is a head
    float sloMoKillChance = 0.0f;
    float sloMoTime = 0.9f;
    int GlobalHeadShotCount = 0;

    void OnEnable() override;
    void OnStart() override;
    void OnCollisionEnter(const platform::Collision& collision) override;

    void ApplyDamage(float damage, glm::vec3 attackDir, glm::vec3 attackerPos, platform::Ref<platform::Object> attacker,
                     bool isPlayer, bool isExplosion);
    // A weapon's ray or blast: the shooter's position is the attacker's, else where the shot began.
    void ReceiveShot(const ShotInfo& shot) override;

    // Gives a character's hit-box parts (the kit's relays) this component instead: the same
    // factor, the character's agent, and the head-shot sound on the head part ("NeckHead").
    // Returns how many parts it changed.
    static int ReplaceRelays(platform::Object& character);
    // The head-shot sound: a sharp pop from the synthesiser.
    static std::shared_ptr<const platform::AudioClip> HeadShotClip();

    // The health the agent names; null when the agent or its reference is missing.
    HealthComponent* CharacterHealth() const;
    bool headShotScored() const { return headShotState; }

private:
    platform::Routine example1();
    std::string HeadShotName() const;
    void SetHeadShotName(std::string name);

    bool headShotState = false;
    int rewardamount = 0;
    platform::Ref<platform::Object> myTransform;
    platform::Ref<platform::Rigidbody> thisRigidBody;
};
