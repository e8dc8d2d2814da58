/*
 * Finds a map's named spots and turns them into scene objects. Every lookup goes through
 * Spots(id), which picks the environment's own table; Spot scans that table in order and returns a
 * copy of the first match, or nothing if the name is absent. AddSpotObjects walks the same table
 * to build one child object per entry.
 */
#include "content/maps/MapSpots.h"

#include "content/maps/ArabicMap.h"
#include "content/maps/CityMap.h"
#include "content/maps/DesertMap.h"
#include "content/maps/ShipMap.h"

namespace maps {

const std::vector<MapSpot>& Spots(EnvironmentId id) {
    switch (id) {
    case EnvironmentId::Desert: return DesertSpots();
    case EnvironmentId::City: return CitySpots();
    case EnvironmentId::Arabic: return ArabicTownSpots();
    case EnvironmentId::Ship: return ShipSpots();
    }
    // Reached only when id matches no case above; the desert's table then stands in.
    return DesertSpots();
}

std::optional<MapSpot> Spot(EnvironmentId id, std::string_view name) {
    for (const MapSpot& s : Spots(id))
        if (s.name == name) return s;
    return std::nullopt;
}

std::optional<MapSpot> Spot(std::string_view name) { return Spot(ChosenEnvironment(), name); }

const char* SpotKindName(SpotKind kind) {
    switch (kind) {
    case SpotKind::PlayerStart: return "PlayerStart";
    case SpotKind::Post: return "Post";
    case SpotKind::Route: return "Route";
    case SpotKind::Cover: return "Cover";
    case SpotKind::ObjectiveSite: return "ObjectiveSite";
    }
    return "?";
}

void AddSpotObjects(platform::Object& parent, EnvironmentId id) {
    for (const MapSpot& s : Spots(id)) {
        platform::Object& o = parent.CreateChild(s.name);
        o.tag = SpotKindName(s.kind);
        o.transform().SetPosition(s.position());
        o.transform().SetRotation(glm::angleAxis(glm::radians(s.yaw), glm::vec3(0, 1, 0)));
        // Other kinds are fully described by the position and yaw set above; only a route needs
        // its further points kept as children.
        if (s.kind != SpotKind::Route) continue;
        for (std::size_t i = 0; i < s.points.size(); ++i) o.CreateChild(std::to_string(i)).transform().SetPosition(s.points[i]);
    }
}

} // namespace maps
