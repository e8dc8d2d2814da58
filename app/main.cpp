// Blackline entry point: parses the command line and runs the game. Until the window and
// renderer exist every run is headless.
#include "app/GameScenes.h"
#include "app/HeadlessRunner.h"
#include "app/RunnerOptions.h"

#include "platform/core/Log.h"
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
    if (options->help) {
        platform::ScenarioBuiltins::AddTo(platform::ScenarioCommands::Global());
        std::cout << RunnerOptions::Help(platform::ScenarioCommands::Global().Usage());
        return 0;
    }
    if (!options->headless)
        platform::Log::Info("Blackline: no window backend yet; running headless");
    HeadlessRunner runner(*options, GameScenes());
    return runner.Run(std::cout, std::cerr);
}
