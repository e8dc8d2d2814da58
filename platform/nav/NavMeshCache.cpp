#include "platform/nav/internal/NavMeshCache.h"

#include <cstdio>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"

namespace platform {

namespace {

// Running hash over raw bytes, wrapping modulo 2^64. The result depends on the order of the calls,
// and Put suits only types without padding or pointers, whose bytes could differ for equal values.
struct Fnv {
    std::uint64_t h = 1469598103934665603ull;
    void Add(const void* data, std::size_t size) {
        const auto* p = static_cast<const std::uint8_t*>(data);
        for (std::size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
    }
    template <class T>
    void Put(const T& v) { Add(&v, sizeof v); }
};

// A name is a file name stem, never a path: the cache stays in its folder.
bool PlainName(const std::string& name) {
    // The two dot names consist of permitted characters, so they need their own test.
    if (name.empty() || name.size() > 100 || name == "." || name == "..") return false;
    // The cast matters: std::isalnum is undefined for negative values, which a plain char above
    // 127 may have.
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.')) return false;
    return true;
}

} // namespace

std::uint64_t NavMeshCache::Checksum(const NavGeometry& g, const NavBuildSettings& s) {
    Fnv f;
    const std::uint32_t format = 1; // of this checksum's input, not of the file
    f.Put(format);
    for (float v : {s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope, s.cellSize, s.cellHeight, s.regionMinSize,
                    s.regionMergeSize, s.edgeMaxLength, s.edgeMaxError, s.detailSampleDistance, s.detailSampleMaxError})
        f.Put(v);
    f.Put(s.tileSize);
    f.Put(g.Vertices().size());
    f.Add(g.Vertices().data(), g.Vertices().size() * sizeof(float));
    f.Add(g.Indices().data(), g.Indices().size() * sizeof(int));
    f.Add(g.Areas().data(), g.Areas().size() * sizeof(NavArea));
    for (const NavSolidBox& b : g.Boxes()) {
        f.Put(b.center);
        f.Put(b.halfExtents);
        f.Put(b.rotation);
        f.Put(b.area);
    }
    return f.h;
}

std::string NavMeshCache::PathFor(const std::string& folder, const std::string& name, std::uint64_t checksum) {
    // 16 hex digits for 64 bits and the terminating zero; leading zeros keep the length fixed.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(checksum));
    return (std::filesystem::path(folder) / (name + "-" + hex + ".navmesh")).string();
}

NavMeshCache::Outcome NavMeshCache::LoadOrBuild(const NavGeometry& geometry, const NavBuildSettings& settings,
                                                const std::string& folder, const std::string& name, NavMesh& mesh) {
    const bool cacheable = PlainName(name) && !folder.empty();
    if (!cacheable) Log::Warning("navmesh cache: \"" + name + "\" is not a plain name; building without a cache");
    const std::uint64_t sum = Checksum(geometry, settings);
    const std::string path = cacheable ? PathFor(folder, name, sum) : std::string();
    std::error_code ec;
    // Whatever stands under the name is tried (a pipe, a folder or a dangling link is reported by
    // the load), and a sound file counts only when it was built from this very input: a cache of
    // another map copied under this name is sound but wrong.
    if (cacheable && std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found) {
        if (!mesh.Load(path))
            Log::Warning(mesh.Error() + "; building the navmesh again");
        else if (mesh.SourceChecksum() != sum)
            Log::Warning("navmesh cache " + path +
                         " was built from other geometry or settings; building the navmesh again");
        else
            return Outcome::Loaded;
    }
    if (!mesh.Build(geometry, settings)) return Outcome::Failed;
    mesh.SetSourceChecksum(sum);
    if (!cacheable) return Outcome::Built;
    std::filesystem::create_directories(folder, ec);
    // Older meshes of this name were built from other geometry.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string file = entry.path().filename().string();
        if (file.rfind(name + "-", 0) == 0 && entry.path().extension() == ".navmesh" && entry.path() != path)
            std::filesystem::remove(entry.path(), ec);
    }
    // Written beside and renamed, so a run that stops halfway leaves no torn file under the name.
    const std::string temp = path + ".tmp";
    // Whatever stands there is ours to replace; a pipe left under the name would block the write.
    std::filesystem::remove(temp, ec);
    if (!mesh.Save(temp)) {
        Log::Warning(mesh.Error() + "; the navmesh is not cached");
        return Outcome::Built;
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        Log::Warning("navmesh cache: cannot keep " + path + ": " + ec.message());
        std::filesystem::remove(temp, ec);
    }
    return Outcome::Built;
}

} // namespace platform
