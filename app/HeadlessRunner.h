#pragma once
// Runs the game with null backends and a fixed frame time (or with the display the options ask
// for: a window, or offscreen rendering, and the sound device: a window's is the default one),
// optionally driven by a scenario script. Sets up the process-wide services (data folder, preferences, analytics, platform
// identity) from the options and tears them down at the end.
#include "app/RunnerOptions.h"

#include "platform/scene/Engine.h"

#include <iosfwd>
#include <memory>
#include <vector>

class ReplaySession;

class HeadlessRunner {
public:
    HeadlessRunner(RunnerOptions options, std::vector<platform::SceneEntry> scenes);
    ~HeadlessRunner();

    // The process exit code: 0 passed (or a plain run ended), 1 an expectation failed, 2 the
    // script or the options cannot run. Messages go to `err`, "print" lines to `out`.
    int Run(std::ostream& out, std::ostream& err);

private:
    bool StepFrame();
    // The playthrough bot over the chosen levels: 0 when every one was won, 1 otherwise.
    int RunBot(std::ostream& out);

    // F9 in a window: the run so far into the data folder's replays/, said on screen and in the log.
    void SaveReplayOnRequest();

    RunnerOptions options;
    std::vector<platform::SceneEntry> scenes;
    std::unique_ptr<ReplaySession> replay; // recording (--record, a played window) or playing back
};
