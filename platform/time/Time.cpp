/*
 * Holds one clock shared by the whole program, which BeginFrame advances and the readers only
 * report. Times therefore stand still between two BeginFrame calls, except that deltaTime switches
 * to the fixed step length while SetInFixedStep(true) is in force.
 */
#include "platform/time/Time.h"

#include <algorithm>

namespace platform {
namespace {
struct Clock {
    float scale = 1.0f;
    float delta = 0.0f;
    float unscaledDelta = 0.0f;
    // The running totals are doubles so that small frame steps still count after hours of adding.
    double scaled = 0.0;
    double unscaled = 0.0;
    double real = 0.0;
    double sceneLoadedAt = 0.0;
    std::int64_t frames = 0;
    bool inFixedStep = false;
};
Clock& C() {
    static Clock clock;
    return clock;
}
} // namespace

float Time::timeScale() { return C().scale; }
void Time::SetTimeScale(float scale) { C().scale = std::max(0.0f, scale); }
float Time::deltaTime() { return C().inFixedStep ? fixedDeltaTime : C().delta; }
float Time::time() { return static_cast<float>(C().scaled); }
double Time::timeExact() { return C().scaled; }
float Time::unscaledDeltaTime() { return C().unscaledDelta; }
float Time::unscaledTime() { return static_cast<float>(C().unscaled); }
double Time::realtimeSinceStartup() { return C().real; }
float Time::timeSinceLevelLoad() { return static_cast<float>(C().scaled - C().sceneLoadedAt); }
std::int64_t Time::frameCount() { return C().frames; }
float Time::stepDeltaTime() { return deltaTime(); }

void Time::BeginFrame(float unscaledDt, double realNow) {
    Clock& c = C();
    c.unscaledDelta = std::max(0.0f, unscaledDt);
    // The scale set at this moment covers the whole frame: 0.1 s at scale 0.5 adds 0.05 s to
    // scaled and 0.1 s to unscaled.
    c.delta = c.unscaledDelta * c.scale;
    c.unscaled += c.unscaledDelta;
    c.scaled += c.delta;
    c.real = realNow;
    ++c.frames;
}

void Time::MarkSceneLoaded() { C().sceneLoadedAt = C().scaled; }
void Time::SetInFixedStep(bool inStep) { C().inFixedStep = inStep; }
void Time::Reset() { C() = Clock{}; }

} // namespace platform
