#pragma once

namespace platform {

class ScenarioCommands;

// The renderer's scenario commands: "screenshot FILE.png" (windowed or offscreen-rendered runs;
// a headless run cannot take one and stops the script with exit 2).
class RenderScenarioCommands {
public:
    static void AddTo(ScenarioCommands& commands);
};

} // namespace platform
