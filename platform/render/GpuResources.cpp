#include "platform/render/internal/GpuResources.h"

namespace platform {

namespace {
std::uint64_t nextId = 1;
std::vector<std::uint64_t>& ReleasedIds() {
    // Never destroyed: meshes and textures held by other statics report here during exit.
    static auto* ids = new std::vector<std::uint64_t>();
    return *ids;
}
} // namespace

std::uint64_t GpuResources::NextId() { return nextId++; }

void GpuResources::Released(std::uint64_t id) { ReleasedIds().push_back(id); }

std::vector<std::uint64_t> GpuResources::TakeReleased() {
    std::vector<std::uint64_t> out;
    out.swap(ReleasedIds());
    return out;
}

} // namespace platform
