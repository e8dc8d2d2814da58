#pragma once

namespace platform {

class ScenarioCommands;

// The scenario commands the platform itself can carry out: scenes and frames, clicks, described
// fields and operations, the "use" input, preferences, log, analytics events and printing.
// Commands that need the player, the renderer or the mission scene are reserved here and
// rejected (exit 2) until the layer that brings them registers them.
class ScenarioBuiltins {
public:
    // Fills free or reserved slots only: a command a higher layer registered stays its own.
    static void AddTo(ScenarioCommands& commands);

    // Scaled game time that may stand still before "wait-game" gives up, in frames.
    static constexpr int kFrozenFrameLimit = 300;
};

}  // namespace platform
