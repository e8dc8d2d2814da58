#pragma once

#include "platform/scenario/ScenarioCommands.h"
#include "platform/scenario/ScenarioScript.h"

#include <cstdint>
#include <functional>
#include <iosfwd>

namespace platform {

// Carries out a scenario script line by line against a running game, stopping at the first
// line that fails (exit 1) or cannot run (exit 2). Messages name the file and line, the line
// as written, and what was expected and seen.
class ScenarioRun {
public:
    struct Host {
        // Runs one frame of the game; returns false, without running one, once the game has quit.
        std::function<bool()> stepFrame;
        float frameTime = 1.0f / 30.0f;  // seconds of unscaled time per frame, > 0
        std::ostream* out = nullptr;     // where "print" writes; standard output when null
    };

    // Frames one command may run before the runner gives up on it (a day at 30 frames/s).
    static constexpr int64_t kMaxFramesPerCommand = 30LL * 60 * 60 * 24;
    // A failing command's own message is cut to this much (the line itself to less).
    static constexpr size_t kMaxMessageBytes = 1000;

    ScenarioRun(const ScenarioCommands& commands, Host host);

    ScenarioResult Execute(const ScenarioScript& script);
    ScenarioResult ExecuteLine(const ScenarioLine& line);

    // --- for command handlers ---
    // Runs `frames` frames; Unrunnable when the game quits before they are done.
    ScenarioResult StepFrames(int64_t frames);
    // Runs frames until `done` is true (checked before each frame) or `maxFrames` ran.
    // Sets `timedOut` when the limit was hit.
    ScenarioResult StepUntil(const std::function<bool()>& done, int64_t maxFrames, bool& timedOut);
    float FrameTime() const { return host.frameTime; }
    int64_t FramesRun() const { return framesRun; }
    std::ostream& Out();
    const ScenarioLine& CurrentLine() const { return *current; }

private:
    std::string Where(const ScenarioLine& line) const;

    const ScenarioCommands& commands;
    Host host;
    std::string scriptName;
    const ScenarioLine* current = nullptr;
    int64_t framesRun = 0;
    bool quit = false;
};

}  // namespace platform
