/*
 * Sleeps until a deadline that moves on by one period per call, then measures the time since the
 * previous call.
 */
#include "platform/window/FramePacer.h"

#include <algorithm>
#include <thread>

namespace platform {

void FramePacer::Wait(int fps) {
    Clock::time_point now = Clock::now();
    if (fps > 0) {
        auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / std::min(fps, 1000)));
        if (next.time_since_epoch().count() == 0 || now > next + period) next = now; // first frame, or fell behind
        // Stepping from the old deadline, not from now, keeps small oversleeps from adding up. At
        // 50 fps each step is 20 ms.
        next += period;
        std::this_thread::sleep_until(next);
        now = Clock::now();
    }
    if (previous.time_since_epoch().count() != 0)
        last = std::clamp(std::chrono::duration<float>(now - previous).count(), 0.0f, 0.25f);
    previous = now;
}

} // namespace platform
