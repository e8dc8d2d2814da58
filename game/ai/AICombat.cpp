// The agent's attack loop (AI.h): taunts, closing in, searching, turns and shots.
#include "game/ai/AI.h"

#include "kit/characters/NpcWeapon.h"
#include "platform/anim/AnimationController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/time/Time.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

using platform::NextFrame;
using platform::Routine;
using platform::WaitSeconds;

void AI::PlayVoice(const Clip& clip, float volume) {
    platform::AudioSource* voice = vocalFx.get();
    if (!voice || !clip) return;
    voice->volume = volume;
    voice->pitch = platform::Random::Range(0.94f, 1.0f);
    voice->spatialBlend = 1.0f;
    voice->clip = clip;
    voice->Play();
}

Routine AI::AttackTarget() {
    for (;;) {
        // Level-start pause: nobody attacks in the first second of a level.
        if (platform::Time::timeSinceLevelLoad() < 1.0f) co_await WaitSeconds(1.0f);
        // The target is gone (or its agent is off): the alert ends with the attack.
        if (!target || (TargetAIComponent && !TargetAIComponent->enabled() && !huntPlayer)) {
            damaged = heardPlayer = heardTarget = false;
            timeout = 0.0f;
            TargetAIComponent.reset();
            co_return;
        }
        const float now = Now();
        // Now and then a taunt, once the alert line has played.
        if (now > lastTauntTime + tauntDelay) {
            const float r = platform::Random::Value();
            if (r < tauntChance && (alertTaunt || alertSnds.empty()) && !tauntSnds.empty()) {
                PlayVoice(
                    tauntSnds[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(tauntSnds.size())))],
                    tauntVol);
                lastTauntTime = now;
            }
        }
        // The alert line, once per attack.
        if (!alertTaunt && !alertSnds.empty()) {
            PlayVoice(
                alertSnds[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(alertSnds.size())))],
                alertVol);
            lastTauntTime = now;
            alertTaunt = true;
        }
        const PlayerSenses s = Senses();
        // The distance to the target's position (not its aim point).
        float dist = glm::distance(transform().position(), PositionOf(*target));
        // Approach: a hunter runs at the player; a soldier who heard the player's gunfire or its
        // target's fight runs to the target; a target beyond the notice range ends the attack.
        if (huntPlayer) {
            InitializeAnim();
            target = playerTransform;
            speedAmt = runSpeed;
            if (playerTransform) TravelToPoint(PositionOf(*playerTransform));
        } else {
            if (heardPlayer && (TargetIsPlayerBody() || TargetIsLeanPoint(s))) {
                InitializeAnim();
                speedAmt = runSpeed;
                SearchTarget(glm::vec3(0.0f));
            }
            if (heardTarget) {
                InitializeAnim();
                speedAmt = runSpeed;
                SearchTarget(glm::vec3(0.0f));
            }
            if (dist > attackRangeAmt) {
                target.reset();
                speedAmt = walkSpeed;
                co_return;
            }
        }
        if (!target) co_return;
        // Aim at the lean point while pursuing it, else at the target's eye height.
        lastVisibleTargetPosition = pursueTarget && s.leanPoint
                                        ? s.leanPoint->transform().position()
                                        : PositionOf(*target) + target->transform().up() * targetEyeHeight;
        // Look again.
        CanSeeTarget();
        bool shot = false;
        if (targetVisible && target) {
            // Seen: the alert runs 6 s more; within shooting range stop and turn to the target,
            // farther away run to it; fire when aimed within shootAngle.
            timeout = Now() + 6.0f;
            if (dist <= shootRange) {
                if (!turning) StartRotate(lastVisibleTargetPosition, 20.0f, 2.0f, true);
                speedAmt = 0.0f;
                SetSpeed(0.0f);
                if (platform::NavMeshAgent* nav = agent.get()) nav->speed = 0.0f;
            } else if (!huntPlayer) {
                SearchTarget(glm::vec3(0.0f));
            }
            InitializeAnim();
            speedAmt = runSpeed;
            const glm::vec3 eye = transform().position() + transform().up() * eyeHeight;
            glm::vec3 toAim = lastVisibleTargetPosition - eye;
            toAim.y = 0.0f;
            glm::vec3 forward = transform().forward();
            float a = 180.0f;
            if (glm::length(toAim) > 1e-6f && glm::length(forward) > 1e-6f)
                a = glm::degrees(
                    std::acos(std::clamp(glm::dot(glm::normalize(toAim), glm::normalize(forward)), -1.0f, 1.0f)));
            if (dist < shootRange && a < shootAngle && attackFinished) {
                co_await Shoot();
                shot = true;
            }
        } else if (!huntPlayer && attackFinished) {
            // Not seen: the attack ends when the alert has run out, else run to where the target is.
            if (timeout <= Now()) {
                heardPlayer = heardTarget = alertTaunt = false;
                speedAmt = 0.0f;
                SetSpeed(0.0f);
                if (platform::NavMeshAgent* nav = agent.get()) nav->Stop();
                target.reset();
                co_return;
            }
            InitializeAnim();
            speedAmt = runSpeed;
            SetSpeed(runSpeed);
            SearchTarget(glm::vec3(0.0f));
        }
        (void)shot;
        // One frame right after the soldier's first InitializeAnim, else 0.3 s.
        if (animInit)
            co_await NextFrame();
        else
            co_await WaitSeconds(0.3f);
    }
}

void AI::SearchTarget(glm::vec3 position) {
    (void)position;
    if (!attackFinished) return;
    const PlayerSenses s = Senses();
    if (!TargetIsPlayerBody() && !TargetIsLeanPoint(s) && (!TargetAIComponent || !TargetAIComponent->enabled())) {
        timeout = 0.0f;
        damaged = false;
        return;
    }
    if (huntPlayer || !target) return;
    speedAmt = runSpeed;
    TravelToPoint(PositionOf(*target));
}

Routine AI::Shoot() {
    attackFinished = false;
    speedAmt = 0.0f;
    SetSpeed(0.0f);
    if (platform::NavMeshAgent* nav = agent.get()) nav->Stop();
    if (auto* anim = AnimControllerComponent.get()) {
        anim->SetInteger("AnimState", 3);
        anim->SetTrigger("Attack");
    }
    co_await WaitSeconds(delayShootTime);
    if (NpcWeapon* weapon = NpcWeaponComponent.get()) weapon->Fire();
    if (cancelAttackTaunt)
        if (platform::AudioSource* voice = vocalFx.get()) voice->Stop();
    attackTime = Now() + 2.0f;
    co_await WaitSeconds(delayShootTime + platform::Random::Range(shotDuration, shotDuration + 0.75f));
    attackFinished = true;
    if (auto* anim = AnimControllerComponent.get()) anim->SetInteger("AnimState", 0);
}

void AI::StartRotate(glm::vec3 position, float rotationSpeed, float turnTimer, bool attacking) {
    // Stopped by its id: a search by name walks every routine of the scene, and the attack loop of
    // every soldier in a fight starts a turn about three times a second.
    if (IsRoutineRunning(rotateRoutine_)) StopRoutine(rotateRoutine_);
    rotateRoutine_ = StartRoutine("RotateTowards", RotateTowards(position, rotationSpeed, turnTimer, attacking));
}

void AI::TurnTowards(glm::vec3 position, float rotationSpeed, float turnTimer) {
    cancelRotate = false;
    StartRotate(position, rotationSpeed, turnTimer, false);
}

Routine AI::RotateTowards(glm::vec3 position, float rotationSpeed, float turnTimer, bool attacking) {
    const float start = Now();
    SetSpeed(0.0f);
    if (platform::NavMeshAgent* nav = agent.get()) nav->Stop();
    while (Now() < start + turnTimer && !cancelRotate) {
        turning = true;
        glm::vec3 look;
        if (pursueTarget) {
            const PlayerSenses s = Senses();
            if (s.leanPoint) position = s.leanPoint->transform().position();
            look = lastVisibleTargetPosition;
        } else {
            if (target && attacking && (TargetIsPlayerBody() || (TargetAIComponent && TargetAIComponent->enabled())))
                look = PositionOf(*target) + target->transform().up() * targetEyeHeight;
            else
                look = position;
            lastVisibleTargetPosition = look;
        }
        const glm::vec3 v = look - transform().position();
        if (v.x == 0.0f || v.z == 0.0f) break;
        const glm::quat current = transform().rotation();
        const glm::quat wanted = platform::Transform::EulerToQuat({0.0f, glm::degrees(std::atan2(v.x, v.z)), 0.0f});
        const float f = std::clamp(rotationSpeed * platform::Time::deltaTime(), 0.0f, 1.0f);
        const glm::quat turned = glm::slerp(current, wanted, f);
        glm::vec3 euler = platform::Transform::QuatToEuler(turned);
        transform().SetRotation(platform::Transform::EulerToQuat({0.0f, euler.y, 0.0f}));
        co_await NextFrame();
    }
    cancelRotate = false;
    turning = false;
}
