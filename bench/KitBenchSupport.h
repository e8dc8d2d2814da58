#pragma once
// What the shooter kit's benchmarks share: counting heap allocations while a frame is measured, a
// headless range scene with the kit's sounds, and the measured run of fixed 30 frames/s frames
// (median frame, cost per shot, allocations per shot).
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <glm/vec3.hpp>

namespace kitbench {

inline constexpr float kFrame = 1.0f / 30.0f;

// A static box collider (floor, wall, target).
platform::Object& Box(platform::Scene& s, const char* name, glm::vec3 centre, glm::vec3 size);

// Resets the engine, adds the synthesised and kit sounds, loads `build` as the only scene and
// runs its first frame.
void LoadRange(void (*build)(platform::Scene&));

// Runs one `step` per benchmark iteration, counting the allocations made inside it, and sets the
// counters median_frame_us, frame_us_per_shot, shots and allocs_per_shot; `shotsSoFar` reads the
// shots fired until now.
void MeasureFrames(benchmark::State& state, const std::function<void()>& step,
                   const std::function<long long()>& shotsSoFar);

}  // namespace kitbench
