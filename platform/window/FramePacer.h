#pragma once
#include <chrono>

namespace platform {

// Holds the windowed loop to a target frame rate by sleeping out the rest of each frame.
// Frames that run late start the next one at once rather than trying to catch up.
class FramePacer {
public:
    // fps <= 0: no waiting (the display's pace, with vsync). Otherwise 1..1000.
    void Wait(int fps);
    // Seconds between the last two Wait calls (the frame time to step with), 0..0.25.
    float LastFrameSeconds() const { return last; }

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point next{};
    Clock::time_point previous{};
    float last = 0;
};

} // namespace platform
