#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/nav/NavBuildSettings.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/Navigation.h"

namespace platform {

// A baked navigation mesh: built from tagged geometry or loaded from a file, then queried.
// Tiled: large levels are voxelised tile by tile so memory stays bounded.
class NavMesh {
public:
    NavMesh();
    ~NavMesh();
    NavMesh(NavMesh&&) noexcept;
    NavMesh& operator=(NavMesh&&) noexcept;

    // Replaces the mesh. Geometry with no walkable surface gives an empty mesh and false.
    bool Build(const NavGeometry& geometry, const NavBuildSettings& settings);
    // Baked mesh on disk. Load rejects files that are truncated, corrupted or of another format;
    // on failure the mesh is left empty and Error() says why.
    bool Save(const std::string& path) const;
    bool Load(const std::string& path);
    std::vector<std::uint8_t> Serialize() const;
    bool Deserialize(std::span<const std::uint8_t> bytes);
    void Clear();

    bool Empty() const;
    const std::string& Error() const { return error_; }
    const NavBuildSettings& Settings() const { return settings_; }
    // Checksum of the input the mesh was built from (NavMeshCache::Checksum), kept in its file so a
    // cache file copied from another map or settings is told apart; 0 when unknown.
    std::uint64_t SourceChecksum() const { return sourceChecksum_; }
    void SetSourceChecksum(std::uint64_t checksum) { sourceChecksum_ = checksum; }
    int TileCount() const;
    int PolygonCount() const;

    // Closest point on the mesh inside the box centre +/- halfExtents, or nothing.
    std::optional<glm::vec3> FindNearest(const glm::vec3& point, const glm::vec3& halfExtents) const;
    // Shortest path between the mesh points nearest to from and to (searched within halfExtents).
    // Empty corners when either end is off the mesh.
    NavPath FindPath(const glm::vec3& from, const glm::vec3& to,
                     const glm::vec3& halfExtents = glm::vec3(1.0f, 2.0f, 1.0f)) const;

private:
    friend class NavCrowd;
    struct Impl;
    // The backend's mesh object, for the crowd that steers agents over it.
    void* DetourMesh() const;

    std::unique_ptr<Impl> impl_;
    NavBuildSettings settings_;
    std::uint64_t sourceChecksum_ = 0;
    mutable std::string error_;
};

} // namespace platform
