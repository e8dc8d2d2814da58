#pragma once
// Named places authored with each map, which level data chooses from by name: where the player
// starts, where a soldier stands watch, the patrol routes, cover spots and objective sites
// (bomb sites, escape points, alarm panels). Every spot stands on the map's navmesh.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "content/maps/Environment.h"

namespace maps {

enum class SpotKind { PlayerStart, Post, Route, Cover, ObjectiveSite };

struct MapSpot {
    std::string name;
    SpotKind kind = SpotKind::Post;
    std::vector<glm::vec3> points; // one point; a route lists its waypoints in order
    float yaw = 0.0f;              // degrees, facing (posts, starts)

    glm::vec3 position() const { return points.empty() ? glm::vec3(0) : points.front(); }
};

const std::vector<MapSpot>& Spots(EnvironmentId id);
std::optional<MapSpot> Spot(EnvironmentId id, std::string_view name);
// In the environment the saved keys choose.
std::optional<MapSpot> Spot(std::string_view name);
const char* SpotKindName(SpotKind kind);

// Adds an empty object per spot under `parent` ("Spots/<name>", a route's waypoints as children
// "0", "1", ...), so scenarios and tools can find them in the scene.
void AddSpotObjects(platform::Object& parent, EnvironmentId id);

} // namespace maps
