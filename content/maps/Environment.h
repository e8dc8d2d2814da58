#pragma once
// The four places a mission is played in, and the one call that builds the chosen one into the
// mission scene: its ground, buildings and props (merged and instanced), colliders marked for the
// navmesh (cached in the data folder), light, sky and fog, its ambient sound, and its named spots.
#include <array>
#include <optional>
#include <string_view>

#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

namespace maps {

enum class EnvironmentId { Desert, City, Arabic, Ship };

// The environment the saved keys choose: the first of "Desert", "City", "Arabic", "Ship" set to 1;
// the desert when none is.
EnvironmentId ChosenEnvironment();
// The first of the four keys set to 1; none before the picker (or the first START) chose.
std::optional<EnvironmentId> StoredEnvironment();
const char* EnvironmentName(EnvironmentId id);

struct BuiltEnvironment {
    platform::Object* root = nullptr;
    // "Env1".."Env4" under "DesertMap", switched off: the desert's outpost sections that the
    // objectives tracker switches on by level. Empty (but present) in the other environments.
    std::array<platform::Object*, 4> desertParts{};
    platform::Object* sun = nullptr;
    std::size_t pieces = 0;    // geometry pieces and prop copies built
    std::size_t renderers = 0; // the merged and instanced renderers that draw them
};

// Builds the environment under a root object named "DesertMap" (desert) or "<Name>Map", sets the
// scene's render settings (sky, sun, ambient, fog) and starts its ambient sound.
BuiltEnvironment BuildEnvironment(platform::Scene& scene, EnvironmentId id);

} // namespace maps
