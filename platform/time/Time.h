#pragma once
// The frame clock. Scaled time freezes at time scale 0; unscaled and real time go on.
// All times in seconds. The engine advances it once per frame (BeginFrame).
#include <cstdint>

namespace platform {

class Time {
public:
    // Physics step length in scaled seconds.
    static constexpr float fixedDeltaTime = 0.02f;

    static float timeScale();
    // Negative scales are clamped to 0.
    static void SetTimeScale(float scale);

    static float deltaTime();          // scaled duration of this frame
    static float time();               // scaled time since start
    static double timeExact();         // the same, unrounded (for deadlines)
    static float unscaledDeltaTime();  // duration of this frame, ignoring the scale
    static float unscaledTime();
    static double realtimeSinceStartup(); // wall clock in windowed runs, sum of frame times headless
    static float timeSinceLevelLoad(); // scaled time since the current scene was loaded
    static std::int64_t frameCount();  // frames begun since start

    // Seconds of scaled time the current fixed step covers: fixedDeltaTime inside the physics
    // step, deltaTime elsewhere.
    static float stepDeltaTime();

    // --- engine side ---
    static void BeginFrame(float unscaledDt, double realNow);
    static void MarkSceneLoaded();
    static void SetInFixedStep(bool inStep);
    static void Reset();
};

} // namespace platform
