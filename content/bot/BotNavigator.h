#pragma once
// Where the bot walks: a path over the scene's navmesh (straight on when the scene has none) to
// a goal, followed corner by corner, planned again when the goal moves or the bot strays, and the
// signs of being stuck (no progress for a while) with the place it happened. Stuck against
// something the navmesh does not know, it steps aside (a detour point to one side, then the other
// and farther) before it plans again.
#include "platform/nav/Navigation.h"

#include <glm/vec3.hpp>

#include <optional>
#include <vector>

class BotNavigator {
public:
    float arriveRadius = 0.8f;      // metres from the goal that count as there
    float cornerRadius = 0.6f;      // metres from a corner before turning to the next
    float replanInterval = 1.0f;    // seconds of game time between plans toward a moving goal
    float replanDistance = 1.5f;    // the goal moved this far: plan again
    float stuckAfter = 2.5f;        // seconds without getting nearer before an unstick attempt
    float detourStep = 3.0f;        // metres aside of the first detour; each next one goes farther
    float detourTime = 2.5f;        // seconds a detour point is walked to at most
    float firstSide = 1.0f;         // the first detour goes right (> 0) or left of the way

    // Sets the goal; plans at once when it is new or moved, or when the last plan is old.
    void SetGoal(glm::vec3 goal, glm::vec3 from, float now);
    void ClearGoal();
    bool HasGoal() const { return goal_.has_value(); }

    // The horizontal unit direction to walk this frame from `position` (zero when arrived or
    // without a goal). Updates the progress and stuck bookkeeping.
    glm::vec3 Steer(glm::vec3 position, float now);

    bool Arrived() const { return arrived_; }
    // The last plan could not reach the goal (the navmesh ends short of it).
    bool GoalUnreachable() const { return unreachable_; }
    // An unstick attempt is due this frame (the caller jumps or sidesteps).
    bool WantsUnstick() const { return wantsUnstick_; }
    int stuckCount() const { return stuckCount_; }
    // Where the bot last got stuck, if ever.
    std::optional<glm::vec3> stuckAt() const { return stuckAt_; }
    // Path length left from `position` (metres, along the corners).
    float RemainingDistance(glm::vec3 position) const;
    const std::vector<glm::vec3>& corners() const { return corners_; }
    // The point aside it walks to now, if any.
    std::optional<glm::vec3> detour() const { return detour_; }

    // A path from `from` to `to` over the scene's navmesh: the corners (the last the goal or as
    // near as the mesh gets) and whether it reaches; a straight line when there is no mesh.
    static platform::NavPath Plan(glm::vec3 from, glm::vec3 to);

private:
    void Replan(glm::vec3 from, float now);

    std::optional<glm::vec3> goal_;
    std::vector<glm::vec3> corners_;
    std::size_t next_ = 0;
    float plannedAt_ = -1e9f;
    bool arrived_ = false;
    bool unreachable_ = false;
    bool wantsUnstick_ = false;
    float bestDistance_ = 1e9f;
    float bestAt_ = 0.0f;
    int stuckCount_ = 0;
    std::optional<glm::vec3> stuckAt_;
    std::optional<glm::vec3> detour_;
    float detourUntil_ = 0.0f;
    int detours_ = 0; // detours since the goal was set
};
