/*
 * Registers the screenshot command, which checks its single argument and hands the file name to
 * the shared RenderSystem. Bad arguments and failed captures both come back as Unrunnable with a
 * message.
 */
#include "platform/render/RenderScenarioCommands.h"

#include "platform/render/RenderSystem.h"
#include "platform/scenario/ScenarioCommands.h"

namespace platform {

void RenderScenarioCommands::AddTo(ScenarioCommands& commands) {
    commands.AddDefault("screenshot", "screenshot FILE.png   write the current frame as a PNG (needs --offscreen or a window)",
                        [](ScenarioRun&, ScenarioArgs args) {
                            if (args.size() != 1) return ScenarioResult::Unrunnable("screenshot needs one FILE.png");
                            const std::string& file = args[0];
                            // At least five characters means a bare ".png" is refused, and the
                            // length test must come first so that size() - 4 cannot wrap below
                            // zero.
                            if (file.size() < 5 || file.substr(file.size() - 4) != ".png")
                                return ScenarioResult::Unrunnable("screenshot file must end in .png: " + file);
                            std::string error;
                            if (!RenderSystem::Get().Screenshot(file, &error))
                                return ScenarioResult::Unrunnable(error);
                            return ScenarioResult::Ok();
                        });
}

} // namespace platform
