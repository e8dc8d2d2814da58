#pragma once
// The top-down view of the full-screen map: a camera high above the player looking straight down,
// and bright markers over the player (green, pointing where the player faces), the objectives
// (yellow) and the enemies the player knows of (red: NPCs within `knownRange`). The view and its markers
// exist only while the map is open, under a root object "MapView".
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <vector>

class LevelMap : public platform::Component {
    BL_COMPONENT(LevelMap)
public:
    platform::Ref<platform::Object> player;
    std::vector<platform::Ref<platform::Object>> objectives;
    float height = 75.0f;       // world units above the player
    float knownRange = 45.0f;   // world units: enemies nearer than this are on the map
    float markerSize = 2.6f;    // world units across

    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

    int enemyMarkers() const { return enemyMarkers_; }

private:
    using Pool = std::vector<platform::Ref<platform::Object>>;
    // Marker `i` of a pool, made on first use; markers beyond what a frame needs are hidden.
    platform::Object& Marker(Pool& pool, std::size_t i, const char* name, glm::vec4 colour, bool pointer);
    static void HideFrom(Pool& pool, std::size_t used);
    void Clear();

    platform::Ref<platform::Object> view, viewRoot;
    Pool playerMarker, objectiveMarkers, enemyMarkerPool;
    int enemyMarkers_ = 0;
};
