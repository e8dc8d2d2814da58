#pragma once
// Where the bot looks for soldiers it has not seen: points spread over the walkable ground of the
// map (the navmesh, as a player knows the streets), visited nearest first. A point counts as
// looked at once the bot has been near it; when every point was looked at, all count as fresh
// again (soldiers walk about). A point seen from afar in clear view counts as looked at too, and
// one the way cannot reach now is put aside until the next round. Points the way cannot reach are dropped.
#include <glm/vec3.hpp>

#include <functional>
#include <optional>
#include <vector>

class BotExplorer {
public:
    float spacing = 24.0f;      // metres between points
    float extent = 160.0f;      // metres round the first position that are searched for ground
    float lookedWithin = 24.0f; // metres: the minimap shows about this far round

    // The point to go to next from `position`; none when the map has no ground to walk.
    std::optional<glm::vec3> Next(glm::vec3 position);
    // The last point given cannot be walked to now: put it aside for this round.
    void DropCurrent();
    // Marks points near `position` as looked at.
    void Visit(glm::vec3 position);
    // Looks at a few more points each call: those `seen` says are in clear view count as looked at.
    void Glance(const std::function<bool(glm::vec3)>& seen, int perCall = 6);
    std::size_t size() const { return points_.size(); }

private:
    void Lay(glm::vec3 around);

    struct Point {
        glm::vec3 at{0.0f};
        bool looked = false;
    };
    std::vector<Point> points_;
    bool laid_ = false;
    int current_ = -1;
    std::size_t glanced_ = 0; // the next point Glance looks at
};
