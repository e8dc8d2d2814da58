#include "content/bot/BotNavigator.h"

#include "platform/nav/Navigation.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace {

float Flat(glm::vec3 a, glm::vec3 b) {
    const glm::vec3 d(b.x - a.x, 0.0f, b.z - a.z);
    return glm::length(d);
}

// How far around a point the mesh is searched for it: a character stands a little over the mesh;
// a floor farther below (the street under a roof) is not where it stands.
constexpr glm::vec3 kSearch{2.0f, 1.6f, 2.0f};

}  // namespace

platform::NavPath BotNavigator::Plan(glm::vec3 from, glm::vec3 to) {
    if (!platform::Navigation::HasMesh()) return platform::NavPath{{to}, true};
    platform::NavPath path = platform::Navigation::FindPath(from, to, kSearch);
    if (path.corners.empty()) return platform::NavPath{{to}, false};
    return path;
}

void BotNavigator::SetGoal(glm::vec3 goal, glm::vec3 from, float now) {
    const bool moved = !goal_ || glm::length(*goal_ - goal) > replanDistance;
    const bool stale = goal_ && now - plannedAt_ >= replanInterval && glm::length(*goal_ - goal) > 0.05f;
    if (moved) {
        bestDistance_ = 1e9f;
        bestAt_ = now;
        detours_ = 0;
        detour_.reset();
    }
    goal_ = goal;
    if (moved || stale) Replan(from, now);
}

void BotNavigator::ClearGoal() {
    goal_.reset();
    corners_.clear();
    next_ = 0;
    arrived_ = false;
    unreachable_ = false;
    wantsUnstick_ = false;
    detour_.reset();
    detours_ = 0;
}

void BotNavigator::Replan(glm::vec3 from, float now) {
    const platform::NavPath path = Plan(from, *goal_);
    corners_ = path.corners;
    // The mesh's end falls short of the goal by more than a step: the goal is off the mesh.
    unreachable_ = !path.complete || corners_.empty() || Flat(corners_.back(), *goal_) > arriveRadius + 1.5f;
    // A straight plan toward the goal's own point, so the last stretch ends on it.
    if (!corners_.empty() && !unreachable_) corners_.back() = *goal_;
    next_ = 0;
    plannedAt_ = now;
}

float BotNavigator::RemainingDistance(glm::vec3 position) const {
    if (!goal_) return 0.0f;
    float total = 0.0f;
    glm::vec3 at = position;
    for (std::size_t i = next_; i < corners_.size(); ++i) {
        total += Flat(at, corners_[i]);
        at = corners_[i];
    }
    return corners_.empty() ? Flat(position, *goal_) : total;
}

glm::vec3 BotNavigator::Steer(glm::vec3 position, float now) {
    wantsUnstick_ = false;
    arrived_ = false;
    if (!goal_) return glm::vec3(0.0f);
    // A goal on another floor straight above or below is not reached yet.
    if (Flat(position, *goal_) <= arriveRadius && std::abs(position.y - goal_->y) < 2.0f) {
        arrived_ = true;
        bestAt_ = now;
        return glm::vec3(0.0f);
    }
    if (detour_) {
        if (Flat(position, *detour_) <= cornerRadius || now >= detourUntil_) {
            detour_.reset();
            Replan(position, now);
        } else {
            const glm::vec3 d(detour_->x - position.x, 0.0f, detour_->z - position.z);
            return d / glm::length(d); // farther than the corner radius
        }
    }
    // Strayed from the path (pushed, or the goal changed sides): plan from here.
    if (next_ < corners_.size() && Flat(position, corners_[next_]) > 25.0f && now - plannedAt_ > 0.5f)
        Replan(position, now);
    while (next_ + 1 < corners_.size() && Flat(position, corners_[next_]) <= cornerRadius) ++next_;
    const glm::vec3 towards = next_ < corners_.size() ? corners_[next_] : *goal_;
    glm::vec3 d(towards.x - position.x, 0.0f, towards.z - position.z);
    const float length = glm::length(d);

    const float remaining = RemainingDistance(position);
    if (remaining < bestDistance_ - 0.3f) {
        bestDistance_ = remaining;
        bestAt_ = now;
    } else if (now - bestAt_ > stuckAfter) {
        wantsUnstick_ = true;
        ++stuckCount_;
        stuckAt_ = position;
        bestAt_ = now;
        bestDistance_ = remaining;
        // Aside from the way it was going: one side, then the other, each time farther.
        if (length > 1e-4f) {
            const glm::vec3 side(d.z / length, 0.0f, -d.x / length);
            const float sign = (detours_ % 2 == 0 ? 1.0f : -1.0f) * (firstSide < 0.0f ? -1.0f : 1.0f);
            const float reach = detourStep * static_cast<float>(1 + detours_ / 2);
            glm::vec3 at = position + side * sign * reach - d / length * 1.0f;
            if (platform::Navigation::HasMesh())
                if (std::optional<glm::vec3> on = platform::Navigation::FindNearest(at, kSearch)) at = *on;
            detour_ = at;
            detourUntil_ = now + detourTime;
            ++detours_;
            const glm::vec3 aside(at.x - position.x, 0.0f, at.z - position.z);
            return glm::length(aside) > 1e-4f ? glm::normalize(aside) : side * sign;
        }
        Replan(position, now);
    }
    return length > 1e-4f ? d / length : glm::vec3(0.0f);
}
