// Scenario commands of the soldiers' thinking.
#include "content/GameContent.h"

#include "game/ai/AI.h"
#include "platform/scenario/ScenarioCommands.h"
#include "platform/scenario/ScenarioRun.h"

using platform::ScenarioArgs;
using platform::ScenarioRun;
using R = platform::ScenarioResult;

namespace content {
namespace {

R AiDebug(ScenarioRun&, ScenarioArgs a) {
    // Anything but the two exact lower-case words is turned away here, so the comparison below can
    // take whatever is not "on" to mean "off".
    if (a.size() != 1 || (a[0] != "on" && a[0] != "off")) return R::Unrunnable("expected: ai-debug on|off");
    AI::SetShowAllDebug(a[0] == "on");
    return R::Ok();
}

}  // namespace

// Called from RegisterScenarioCommands, so this command joins the same table as the mission's.
void RegisterAiScenarioCommands(platform::ScenarioCommands& commands) {
    commands.Register("ai-debug", "ai-debug on|off                 draw every soldier's senses over the view (F3 in the window)",
                      AiDebug);
}

}  // namespace content
