#pragma once
// The auto-shoot aid's HUD: its two crosshair looks (the player's own crosshairs when the player's
// HUD has them), the buttons that switch it off and on, and the on-screen controls it shows again
// when switched off.
struct MissionBuild;

namespace ShootingHudNames {
inline constexpr const char* AutoOn = "AutoOn";    // below the canvas: switches auto-shoot on
inline constexpr const char* AutoOff = "AutoOff";  // below the canvas: switches it off
}  // namespace ShootingHudNames

void BuildShootingHud(MissionBuild& build);
