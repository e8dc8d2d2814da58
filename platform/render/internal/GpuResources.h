#pragma once
#include <cstdint>
#include <vector>

namespace platform {

// Ids for CPU-side resources (meshes, textures) that a renderer mirrors on the GPU. A renderer
// keys its GPU copies by id and frees them when the CPU object reports its end here. Main thread only.
class GpuResources {
public:
    static std::uint64_t NextId();
    static void Released(std::uint64_t id);
    // Hands over (and forgets) the ids released since the last call.
    static std::vector<std::uint64_t> TakeReleased();
};

} // namespace platform
