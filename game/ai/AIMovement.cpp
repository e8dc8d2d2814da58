// Speed, locomotion animation, footsteps and the model's yaw of the agent (AI.h).
#include "game/ai/AI.h"

#include "platform/anim/AnimationController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/time/Time.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

using platform::NextFrame;
using platform::Object;
using platform::Routine;
using platform::WaitSeconds;

// --- locomotion and animation ---

void AI::InitializeAnim() {
    // The first call raises animInit and the second lowers it; later calls leave it down while
    // animInitialized stays set. The attack and watch loops wait one frame instead of 0.3 s while
    // it is up.
    if (animInit || animInitialized) {
        animInit = false;
    } else {
        animInit = true;
        animInitialized = true;
    }
}

// Chooses the animation state and footstep interval only; the agent's own speed is set by the
// callers. Without a path even a positive speed falls through to the idle test.
void AI::SetSpeed(float speed) {
    platform::NavMeshAgent* nav = agent.get();
    const bool hasPath = nav && nav->hasPath();
    platform::AnimationController* anim = AnimControllerComponent.get();
    if (speed > walkSpeed && hasPath) {
        if (anim) anim->SetInteger("AnimState", 2);
        stepInterval = runStepTime;
    } else if (speed > 0.0f && hasPath) {
        if (anim) anim->SetInteger("AnimState", 1);
        stepInterval = walkStepTime;
    } else if (attackFinished && attackTime < Now()) {
        // Idle waits until the shot is over, so a stop during Shoot does not overwrite its
        // AnimState 3; until then the old step interval stays too.
        if (anim) anim->SetInteger("AnimState", 0);
        // A negative interval silences PlayFootSteps and makes UpdateModelYaw turn to idleYaw.
        stepInterval = -1.0f;
    }
}

Routine AI::UpdateModelYaw() {
    for (;;) {
        const float goal = stepInterval > 0.0f ? movingYaw : idleYaw;
        // A yaw that has settled leaves the model (and everything below it) untouched.
        if (goal != yawAmt || !yawApplied_)
            if (Object* model = objectWithAnims.get()) {
                const float step = 180.0f * platform::Time::deltaTime();
                // Clamping to the goal prevents overshoot and makes the exact comparison above
                // succeed in the end. At 180 degrees a second, a 90 degree change takes half a
                // second.
                yawAmt = goal > yawAmt ? std::min(goal, yawAmt + step) : std::max(goal, yawAmt - step);
                model->transform().SetLocalRotation(glm::angleAxis(glm::radians(yawAmt), glm::vec3(0, 1, 0)));
                // Forces one write at the start, even if yawAmt already equals the goal.
                yawApplied_ = true;
            }
        co_await NextFrame();
    }
}

void AI::TravelToPoint(glm::vec3 position) {
    // Shoot holds attackFinished false for its whole run, so travel requests made meanwhile are
    // dropped, not queued.
    if (!attackFinished) return;
    platform::NavMeshAgent* nav = agent.get();
    if (!nav) return;
    nav->SetDestination(position);
    nav->Resume();
    // Callers must set speedAmt first, as it drives both the agent's speed and the animation.
    nav->speed = speedAmt;
    SetSpeed(speedAmt);
}

void AI::StopMoving() {
    speedAmt = 0.0f;
    if (platform::NavMeshAgent* nav = agent.get()) nav->Stop();
    SetSpeed(0.0f);
    if (attackFinished && attackTime < Now())
        if (auto* anim = AnimControllerComponent.get()) anim->SetInteger("AnimState", 0);
}

// --- footsteps ---

Routine AI::PlayFootSteps() {
    for (;;) {
        if (!footSteps.empty() && stepInterval > 0.0f) {
            if (platform::AudioSource* source = footstepsFx.get()) {
                source->pitch = 1.0f;
                source->volume = footStepVol;
                const Clip& clip =
                    footSteps[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(footSteps.size())))];
                if (clip) source->PlayOneShot(clip, 1.0f);
            }
            // Read afresh for each step, so a change from walking to running alters the rhythm
            // only after the current wait.
            co_await WaitSeconds(stepInterval);
        } else {
            co_await NextFrame();
        }
    }
}
