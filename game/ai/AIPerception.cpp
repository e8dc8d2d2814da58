// The agent's senses (AI.h): what it sees and hears of its target, and activation by distance.
#include "game/ai/AI.h"

#include "game/mission/MGameManager.h"
#include "kit/characters/FactionRegistry.h"
#include "kit/weapons/Firearm.h"
#include "kit/weapons/PlayerArsenal.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <cstdint>

using platform::Object;

namespace {

bool InHierarchyOf(const Object* o, const Object* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

} // namespace

// --- activation by distance ---

void AI::UpdateActivation(float d) {
    Object* model = object().childCount() > 0 ? object().GetChild(0) : nullptr;
    if (MGameManager::Instance().isReady && d > activationDistance) {
        if (!activationFlag) {
            activationFlag = true;
            if (model) model->SetActive(false);
        }
    } else if (activationFlag) {
        activationFlag = false;
        if (model) model->SetActive(true);
    }
}

// --- perception ---

void AI::CanSeeTarget() {
    const float now = Now();
    // Spawn grace: for a second after spawning nothing changes, not even the last verdict.
    if (now < spawnTime + 1.0f) return;
    // A target whose agent is off, or whose object is inactive, is dropped.
    if ((TargetAIComponent && !TargetAIComponent->enabled()) || (target && !target->activeInHierarchy())) {
        target.reset();
        TargetAIComponent.reset();
        targetVisible = false;
        heardTarget = false;
        return;
    }
    const PlayerSenses s = Senses();
    const glm::vec3 eye = EyePoint();
    // The player, for those who may take him as an enemy: distance hiding, hearing his gunfire
    // (which ends the tick) and following him to his lean point and back.
    if ((factionNum != 1 || playerAttacked) && s.bodyCapsule && playerObj) {
        const glm::vec3 chest = PlayerSenses::BodyCentre(*playerObj) + upVec * s.ChestHeight();
        const float d = glm::distance(eye, chest);
        UpdateActivation(d);
        if (heardPlayer || huntPlayer) {
            if (huntPlayer) SetTargetToPlayer(s);
        } else {
            const bool targetFits = !target || TargetIsPlayerBody() || TargetIsLeanPoint(s);
            if (now > s.dropTime + 2.5f && d < listenRange && targetFits && s.hasFirearm) {
                FirearmComponent = PlayerArsenalComponent ? PlayerArsenalComponent->CurrentFirearm() : nullptr;
                const FactionRegistry* registry = FactionRegistryComponent.get();
                const bool gunfire = (now < s.shotStartTime + 2.0f && !s.silentShots) ||
                                     (registry && now < registry->lastPlayerNoiseTime + 2.0f);
                if (gunfire) {
                    if (TargetIsLeanPoint(s)) {
                        targetEyeHeight = 0.0f;
                        pursueTarget = true;
                    } else {
                        SetTargetToPlayer(s);
                    }
                    timeout = now + 6.0f;
                    heardPlayer = true;
                    return;
                }
            }
        }
        // Lean tracking, after either branch above.
        if (d < attackRangeAmt) {
            const float lean = std::fabs(s.leanAmount);
            if (d > 2.0f && lean > 0.1f && TargetIsPlayerBody() && s.leanPoint &&
                (now < attackedTime + 6.0f || heardPlayer)) {
                targetEyeHeight = 0.0f;
                target = s.leanPoint;
            }
            if ((d < 2.0f || lean < 0.1f) && TargetIsLeanPoint(s)) SetTargetToPlayer(s);
        }
    }
    // Only the player's body, his lean point or a live agent can be seen.
    const bool agentTarget = TargetAIComponent && TargetAIComponent->enabled() && target;
    if (!(TargetIsPlayerBody() || TargetIsLeanPoint(s) || agentTarget)) {
        targetVisible = false;
        return;
    }
    // The aim point, its distance and direction from the eyes.
    Object& t = *target;
    targetPos = PositionOf(t) + t.transform().up() * targetEyeHeight;
    targetDistance = glm::distance(eye, targetPos);
    targetDirection = targetDistance > 0.0f ? (targetPos - eye) / targetDistance : transform().forward();
    // Beyond the notice range nothing is seen.
    if (targetDistance > attackRangeAmt) {
        sightBlocked = true;
        targetVisible = false;
        return;
    }
    // One all-hits ray to the aim point, hits kept in the order the cast returns them.
    platform::Physics::RaycastAll(eye, targetDirection, targetDistance, static_cast<std::uint32_t>(searchMask), hits);
    sightBlocked = false;
    // A calm soldier (not hunting, alerted, recently hurt or hearing him) does not see a player who
    // is not sprinting outside its field of view.
    if (!huntPlayer && timeout < now && now > attackedTime + 6.0f && TargetIsPlayerBody() && !heardPlayer &&
        !s.sprinting) {
        if (glm::dot(targetDirection, transform().forward()) < fieldOfVisision) {
            sightBlocked = true;
            playerIsBehind = true;
            targetVisible = false;
            return;
        }
    }
    // Line of sight: anything but the target and the soldier itself blocks it; an ally that was
    // never hurt by the player is also blocked by the player's body and lean colliders.
    playerIsBehind = false;
    bool blocked = false;
    for (const platform::RaycastHit& hit : hits) {
        Object* o = hit.object();
        const bool inTarget = InHierarchyOf(o, &t);
        if (!inTarget && !InHierarchyOf(o, &object())) {
            blocked = true;
            break;
        }
        if (factionNum == 1 && !playerAttacked && hit.collider &&
            (hit.collider.get() == s.bodyCapsule || hit.collider.get() == s.leanCollider)) {
            blocked = true;
            break;
        }
        if (inTarget) {
            attackHit = hit;
            break;
        }
    }
    if (!blocked) {
        // Seen (also when the ray hit nothing at all).
        pursueTarget = TargetIsLeanPoint(s);
        targetVisible = true;
        return;
    }
    // Blocked: a character target that is shooting within earshot is heard instead.
    sightBlocked = true;
    if (AI* other = TargetAIComponent.get(); other && !huntPlayer && now < other->attackTime &&
                                             glm::distance(transform().position(), PositionOf(t)) < listenRange) {
        timeout = now + 6.0f;
        heardTarget = true;
    }
    targetVisible = false;
}
