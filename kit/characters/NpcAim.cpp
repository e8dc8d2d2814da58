/*
 * Eases a character model between ready and aimed, standing and kneeling, and steady and kicked,
 * once per inverse-kinematics pass. Find caches the animation controller on this object and the
 * agent, weapon and navigation from an object above it or this one. Each pass then derives the
 * wanted pose from the agent's target and the attack state, and moves three weights between 0 and
 * 1 toward it at rates set by the time fields.
 */
#include "kit/characters/NpcAim.h"

#include "kit/characters/NpcAgent.h"
#include "kit/characters/NpcWeapon.h"
#include "platform/anim/AnimationController.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/scene/Describe.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

#include <glm/geometric.hpp>

#include <algorithm>

BL_DEFINE_COMPONENT(NpcAim, platform::Component)

void NpcAim::Describe(platform::Describer<NpcAim>& d) {
    d.Field("raiseTime", &NpcAim::raiseTime);
    d.Field("holdTime", &NpcAim::holdTime);
    d.Field("kneelBeyond", &NpcAim::kneelBeyond);
    d.Field("kneelTime", &NpcAim::kneelTime);
    d.Field("recoilTime", &NpcAim::recoilTime);
    d.Field("aimWeight", &NpcAim::aimWeight);
    d.Field("crouch", &NpcAim::crouch);
}

namespace {

float Approach(float value, float goal, float step) {
    return goal > value ? std::min(goal, value + step) : std::max(goal, value - step);
}

} // namespace

void NpcAim::OnStart() { Find(); }

void NpcAim::Find() {
    // Set even when no agent turns up, so the parents are searched only once.
    found_ = true;
    controller_ = GetComponent<platform::AnimationController>();
    for (platform::Object* o = &object(); o; o = o->parent())
        if (NpcAgent* agent = NpcAgent::Of(*o)) {
            agent_ = agent;
            agentComponent_ = &agent->AgentComponent();
            weapon_ = o->GetComponent<NpcWeapon>();
            nav_ = o->GetComponent<platform::NavMeshAgent>();
            return;
        }
}

void NpcAim::OnIKPass(int) {
    if (!found_) Find();
    platform::AnimationController* controller = controller_.get();
    if (!controller) return;
    const float dt = controller->stepDeltaTime();
    const float now = platform::Time::time();
    const bool attacking = controller->IsInState("Attack");
    if (attacking) lastAttack_ = now;

    platform::Component* agentComponent = agentComponent_.get();
    // The plain `agent_` pointer is used only while the component reference is alive and enabled;
    // otherwise there is no target and the aim goes down.
    NpcAgent* agent = agentComponent && agentComponent->enabled() ? agent_ : nullptr;
    platform::Object* target = agent ? agent->Target() : nullptr;
    // During the attack pose the target need not be visible; sight matters only for the hold
    // afterwards.
    const bool aiming = target && (attacking || (now - lastAttack_ < holdTime && agent->TargetVisible()));
    if (target && aiming) {
        const NpcWeapon* weapon = weapon_.get();
        // Left unchanged when not aiming, so the rifle is lowered from the last point aimed at.
        aimPoint_ = weapon ? weapon->AimPoint(*target) : target->transform().position();
    }
    aimWeight = Approach(aimWeight, aiming ? 1.0f : 0.0f, raiseTime > 0.0f ? dt / raiseTime : 1.0f);
    if (aimWeight > 0.0f) {
        controller->SetLookAtPosition(aimPoint_);
        controller->SetLookAtWeight(aimWeight);
    }

    const platform::NavMeshAgent* nav = nav_.get();
    // A missing or disabled navigation agent counts as standing still.
    const bool still = !nav || !nav->enabled() || glm::length(nav->velocity()) < 0.3f;
    const platform::Object* root = agentComponent ? &agentComponent->object() : &object();
    const bool kneel = aiming && still && kneelBeyond > 0.0f &&
                       glm::distance(root->transform().position(), target->transform().position()) > kneelBeyond;
    const float wasCrouched = crouch;
    crouch = Approach(crouch, kneel ? 1.0f : 0.0f, kneelTime > 0.0f ? dt / kneelTime : 1.0f);
    if (crouch != wasCrouched) controller->SetFloat("Crouch", crouch);

    const float wasRecoil = recoil_;
    // Compares the shot counter with the last one seen, so several shots between two passes give
    // one full kick.
    if (const NpcWeapon* weapon = weapon_.get(); weapon && weapon->shotsFired != shotsSeen_) {
        shotsSeen_ = weapon->shotsFired;
        recoil_ = 1.0f;
    } else {
        recoil_ = Approach(recoil_, 0.0f, recoilTime > 0.0f ? dt / recoilTime : 1.0f);
    }
    if (recoil_ != wasRecoil) controller->SetFloat("Recoil", recoil_);
}
