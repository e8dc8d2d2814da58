/*
 * Spreads points over the navmesh once and hands them out nearest first, as a list of places still
 * to look at. Next lays the points on its first call, marks those close by and then keeps or picks
 * a target. Visit, Glance and DropCurrent all work by setting the same looked flag, which Next
 * clears when no fresh point is left.
 */
#include "content/bot/BotExplorer.h"

#include "platform/nav/NavSystem.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <cmath>

void BotExplorer::Lay(glm::vec3 around) {
    // Set before the mesh is checked, so an empty mesh is not probed again on later calls.
    laid_ = true;
    const platform::NavMesh& mesh = platform::NavSystem::Get().mesh();
    if (mesh.Empty()) return;
    // With the defaults 160 / 24 rounds up to 7 steps each way: 15 by 15 places, each probed at 16
    // heights.
    const int steps = static_cast<int>(std::ceil(extent / spacing));
    // Several heights at each place, so each deck and floor gets its points.
    const glm::vec3 half(spacing * 0.5f, 1.2f, spacing * 0.5f);
    for (int i = -steps; i <= steps; ++i)
        for (int j = -steps; j <= steps; ++j)
            for (float height = -10.0f; height <= 20.0f; height += 2.0f) {
                const glm::vec3 probe =
                    around + glm::vec3(static_cast<float>(i) * spacing, height, static_cast<float>(j) * spacing);
                const std::optional<glm::vec3> ground = mesh.FindNearest(probe, half);
                if (!ground) continue;
                // Neighbouring probes can find the same ground; the height test still keeps floors
                // 2.5 m or more apart as separate points.
                const bool near = std::any_of(points_.begin(), points_.end(), [&](const Point& p) {
                    return glm::distance(glm::vec2(p.at.x, p.at.z), glm::vec2(ground->x, ground->z)) < spacing * 0.5f &&
                           std::abs(p.at.y - ground->y) < 2.5f;
                });
                if (!near) points_.push_back({*ground, false});
            }
}

void BotExplorer::Visit(glm::vec3 position) {
    for (Point& p : points_)
        if (glm::distance(p.at, position) < lookedWithin && std::abs(p.at.y - position.y) < 3.0f) p.looked = true;
}

void BotExplorer::Glance(const std::function<bool(glm::vec3)>& seen, int perCall) {
    for (int i = 0; i < perCall && !points_.empty(); ++i) {
        // The counter carries on between calls and wraps round the list, so 100 points at 6 per
        // call take 17 calls.
        Point& p = points_[glanced_++ % points_.size()];
        if (!p.looked && seen(p.at)) p.looked = true;
    }
}

std::optional<glm::vec3> BotExplorer::Next(glm::vec3 position) {
    if (!laid_) Lay(position);
    if (points_.empty()) return std::nullopt;
    // Visiting comes before the checks below, so a target just reached is already marked and a new
    // one is chosen.
    Visit(position);
    if (std::all_of(points_.begin(), points_.end(), [](const Point& p) { return p.looked; }))
        for (Point& p : points_) p.looked = false;
    // Keep going to the chosen point until it is looked at, so the way does not flicker.
    if (current_ >= 0 && current_ < static_cast<int>(points_.size()) &&
        !points_[static_cast<std::size_t>(current_)].looked)
        return points_[static_cast<std::size_t>(current_)].at;
    current_ = -1;
    float best = 0.0f;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        if (points_[i].looked) continue;
        const float d = glm::distance(points_[i].at, position);
        // The first fresh point is taken whatever `best` holds; later ones must be nearer.
        if (current_ < 0 || d < best) current_ = static_cast<int>(i), best = d;
    }
    return current_ >= 0 ? std::optional<glm::vec3>(points_[static_cast<std::size_t>(current_)].at) : std::nullopt;
}

void BotExplorer::DropCurrent() {
    // Put aside for this round only: from elsewhere the way there may open.
    if (current_ >= 0 && current_ < static_cast<int>(points_.size()))
        points_[static_cast<std::size_t>(current_)].looked = true;
    current_ = -1;
}
