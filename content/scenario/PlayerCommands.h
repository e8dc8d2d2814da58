#pragma once
// Scenario commands that drive the player: placing it, aiming, holding the controls and choosing a
// weapon.
namespace platform {
class ScenarioCommands;
}

namespace content {
// Adds "teleport", "aim", "input move", "input look", "input fire", "input ACTION" and "weapon".
void RegisterPlayerCommands(platform::ScenarioCommands& commands);
} // namespace content
