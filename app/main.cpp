// Blackline entry point: parses the command line and runs the game, in a window when a desktop
// display is there, headless otherwise.
#include "app/GameScenes.h"
#include "app/HeadlessRunner.h"
#include "app/RunnerOptions.h"
#include "app/Version.h"

#include "content/GameContent.h"
#include "game/ai/AI.h"

#include "platform/core/Log.h"
#include "platform/render/RenderScenarioCommands.h"
#include "platform/scenario/ScenarioBuiltins.h"
#include "platform/scenario/ScenarioCommands.h"

#include <iostream>

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    std::optional<RunnerOptions> options = RunnerOptions::Parse(args, error);
    if (!options) {
        std::cerr << "blackline: " << error << "\n";
        return 2;
    }
    content::InstallGameHooks();
    if (options->aiDebug) AI::SetShowAllDebug(true);
    if (options->version) {
        std::cout << VersionLine() << "\n";
        return 0;
    }
    if (options->help) {
        content::RegisterScenarioCommands(platform::ScenarioCommands::Global());
        platform::ScenarioBuiltins::AddTo(platform::ScenarioCommands::Global());
        platform::RenderScenarioCommands::AddTo(platform::ScenarioCommands::Global());
        std::cout << RunnerOptions::Help(platform::ScenarioCommands::Global().Usage());
        return 0;
    }
    // A desktop display shows the game in a window unless told otherwise; a screenshot needs graphics.
    platform::DisplayOptions& display = options->display;
    if (options->headless) {
        display.mode = platform::DisplayMode::None;
    } else if (display.mode == platform::DisplayMode::None) {
        bool desktop = platform::DisplayOptions::DesktopAvailable();
        if (display.screenshotAfter >= 0) display.mode = desktop ? platform::DisplayMode::Window : platform::DisplayMode::Offscreen;
        else if (desktop && options->script.empty()) display.mode = platform::DisplayMode::Window;
    }
    HeadlessRunner runner(*options, GameScenes());
    return runner.Run(std::cout, std::cerr);
}
