#pragma once
// A character model's aim. While its agent fights (the attack pose, and for `holdTime` after it
// while the target is still in sight) it sets the model's look-at goal on the point the
// character's NpcWeapon shoots at, so the pose turns the rifle's bore onto it; the rifle comes up
// and goes down over `raiseTime`. A character that stands still to shoot at a target farther than
// `kneelBeyond` kneels ("Crouch"), and each shot kicks the rifle ("Recoil").
//
// Sits on the animated model, below the character's root (its agent, NpcWeapon and navigation
// agent); its work is done in the model's inverse-kinematics pass.
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <glm/vec3.hpp>

class NpcAgent;
class NpcWeapon;
namespace platform {
class AnimationController;
class NavMeshAgent;
} // namespace platform

class NpcAim : public platform::Component {
    BL_COMPONENT(NpcAim)
public:
    float raiseTime = 0.25f;   // seconds to bring the rifle up, and down again
    float holdTime = 1.5f;     // seconds the aim stays up after the attack pose, while the target is seen
    float kneelBeyond = 25.0f; // metres to the target beyond which a shot is taken kneeling; 0: never
    float kneelTime = 0.4f;    // seconds to go down on the knee, or up
    float recoilTime = 0.15f;  // seconds a shot's kick lasts

    float aimWeight = 0.0f; // 0 at the ready .. 1 aimed
    float crouch = 0.0f;    // 0 standing .. 1 kneeling

    void OnStart() override;
    void OnIKPass(int layer) override;

    // Where the rifle is pointed now (valid while aimWeight > 0).
    glm::vec3 AimPoint() const { return aimPoint_; }

private:
    void Find();

    platform::Ref<platform::AnimationController> controller_;
    platform::Ref<platform::Component> agentComponent_;
    NpcAgent* agent_ = nullptr; // the interface of agentComponent_ (checked through it)
    platform::Ref<NpcWeapon> weapon_;
    platform::Ref<platform::NavMeshAgent> nav_;
    bool found_ = false;
    glm::vec3 aimPoint_{0.0f};
    float lastAttack_ = -16.0f;
    int shotsSeen_ = 0;
    float recoil_ = 0.0f;
};
