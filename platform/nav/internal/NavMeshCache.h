#pragma once
// A navmesh kept on disk between runs, found by a checksum of everything it is built from (the
// input geometry and the build settings): the first load of a level builds and saves it, later
// loads read it back, and any change to the level's geometry or settings builds a new one.
#include <cstdint>
#include <string>

#include "platform/nav/NavBuildSettings.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/internal/NavMesh.h"

namespace platform {

class NavMeshCache {
public:
    // Checksum of the builder's input (FNV-1a over geometry and settings).
    static std::uint64_t Checksum(const NavGeometry& geometry, const NavBuildSettings& settings);
    // The cache file of `name` in `folder` for that checksum: "<folder>/<name>-<hex>.navmesh".
    static std::string PathFor(const std::string& folder, const std::string& name, std::uint64_t checksum);

    enum class Outcome { Loaded, Built, Failed };
    // Loads the cached mesh for this input, or builds it and saves it (older files of the same
    // name are removed). A cache that cannot be read or written is rebuilt or skipped with a
    // warning; only a failed build is Failed. `name` must be a plain file name stem.
    static Outcome LoadOrBuild(const NavGeometry& geometry, const NavBuildSettings& settings, const std::string& folder,
                               const std::string& name, NavMesh& mesh);
};

} // namespace platform
