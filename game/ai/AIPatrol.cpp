// The agent's watch and patrol ticks (AI.h), waypoint stepping and following the player.
#include "game/ai/AI.h"

#include "kit/characters/FactionRegistry.h"
#include "kit/characters/WaypointRoute.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <string>

using platform::NextFrame;
using platform::Object;
using platform::Routine;
using platform::WaitSeconds;

void AI::NoticeRange() { attackRangeAmt = Now() < attackedTime + 6.0f ? 6.0f * attackRange : attackRange; }

void AI::PlayerCollisions() {
    if (collisionState || !playerObj || !playerObj->activeInHierarchy()) return;
    const PlayerSenses s = Senses();
    if (!s.bodyCapsule) return;
    for (const auto& c : colliders)
        if (c) platform::Physics::IgnoreCollision(*c, *s.bodyCapsule, true);
    collisionState = true;
}

Routine AI::Look() {
    CanSeeTarget();
    if ((target && targetVisible) || heardPlayer || heardTarget) {
        co_await AttackTarget();
    } else if (FactionRegistry* registry = FactionRegistryComponent.get()) {
        registry->FindClosestTarget(object(), *this, transform().position(), attackRangeAmt, factionNum);
    }
}

void AI::FollowPlayerStep(bool patrolVariant) {
    Object* player = playerObj.get();
    if (!player) return;
    const glm::vec3 playerPos = PositionOf(*player);
    const float dP = glm::distance(playerPos, transform().position());
    if (dP <= pickNextDestDist) {
        StopMoving();
        return;
    }
    const float now = Now();
    if (dP > 2.0f * pickNextDestDist) {
        speedAmt = runSpeed;
        lastRunTime = now;
        platform::Log::Debug("go go follow");
    } else if (now > lastRunTime + 2.0f) {
        speedAmt = walkSpeed;
        platform::Log::Debug("go go follow4");
    }
    platform::Log::Debug((patrolVariant ? "the distance is" : "the distance is 3") + std::to_string(dP));
    if (!patrolVariant) InitializeAnim();
    TravelToPoint(playerPos);
}

Routine AI::Patrol() {
    for (;;) {
        // A soldier told to hunt starts over from the spawn routine.
        if (huntPlayer) {
            StartRoutine("SpawnNPC", SpawnNPC());
            co_return;
        }
        // Without a waypoint or a route there is nothing to walk: stand watch.
        WaypointRoute* route = waypointRoute.get();
        if (!curWayPoint || !route) {
            StartRoutine("StandWatch", StandWatch());
            co_return;
        }
        // Where the current waypoint is, read once for the whole tick.
        const glm::vec3 p = curWayPoint->transform().position();
        const float dist = glm::distance(p, transform().position());
        const int i = route->IndexOf(curWayPoint.get());
        const int n = route->Count();
        bool handOver = false;
        // Arrival: the last waypoint of a walk-once route, or a one-waypoint route, hands over to
        // the watch; any other waypoint steps on along the route.
        if (patrolOnce && i == n - 1) {
            if (dist < pickNextDestDist) handOver = true;
        } else if (dist < pickNextDestDist) {
            if (n == 1) {
                handOver = true;
            } else {
                curWayPoint = PickNextWaypoint(curWayPoint.get(), i);
                if (spawned) walkOnPatrol = true;
            }
        }
        if (!handOver) {
            // Look for targets; an attack that this starts is waited for.
            NoticeRange();
            PlayerCollisions();
            co_await Look();
            // Move unless a shot keeps the soldier busy: along the route, after the player, or to an
            // ordered position (arrived there, it stands watch).
            if (attackTime < Now()) {
                if (orderedMove == followPlayer) {
                    speedAmt = walkOnPatrol ? walkSpeed : runSpeed;
                    TravelToPoint(p);
                } else if (followPlayer) {
                    FollowPlayerStep(true);
                } else if (glm::distance(startPosition, transform().position()) > pickNextDestDist) {
                    speedAmt = runSpeed;
                    TravelToPoint(startPosition);
                } else {
                    StopMoving();
                    StartRoutine("StandWatch", StandWatch());
                    co_return;
                }
            }
            // The patrol thinks every 0.3 s.
            co_await WaitSeconds(0.3f);
            continue;
        }
        // Hand-over: stand watch at the waypoint reached.
        speedAmt = 0.0f;
        startPosition = p;
        StartRoutine("StandWatch", StandWatch());
        co_return;
    }
}

Object* AI::PickNextWaypoint(Object* currentWaypoint, int curWaypointNumber) {
    (void)currentWaypoint;
    WaypointRoute* route = waypointRoute.get();
    if (!route) return nullptr;
    const int n = route->Count();
    const int i = curWaypointNumber;
    if (countBackwards) {
        if (i != 0) return route->At(i - 1);
        countBackwards = false;
        return route->At(std::min(1, n - 1));
    }
    if (i < n - 1) return route->At(i + 1);
    countBackwards = true;
    return route->At(std::max(0, i - 1));
}

Routine AI::StandWatch() {
    for (;;) {
        if (huntPlayer) {
            StartRoutine("SpawnNPC", SpawnNPC());
            co_return;
        }
        NoticeRange();
        PlayerCollisions();
        co_await Look();
        if (attackTime < Now()) {
            if (followPlayer && !orderedMove) {
                Object* player = playerObj.get();
                const float dP = player ? glm::distance(PositionOf(*player), transform().position()) : 0.0f;
                if (player && dP > pickNextDestDist) {
                    FollowPlayerStep(false);
                } else {
                    StopMoving();
                }
            } else if (glm::distance(startPosition, transform().position()) > pickNextDestDist) {
                speedAmt = orderedMove ? runSpeed : walkSpeed;
                platform::Log::Debug(orderedMove ? "go go follow1" : "go go follow2");
                InitializeAnim();
                TravelToPoint(startPosition);
            } else {
                StopMoving();
            }
        }
        if (animInit)
            co_await NextFrame();
        else
            co_await WaitSeconds(0.3f);
    }
}
