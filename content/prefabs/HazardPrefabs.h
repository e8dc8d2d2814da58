#pragma once
// Templates of the level hazards, low-poly models built from primitives. Each is a detached object
// that lives for the process; the hazard builder places copies and wires what belongs to the level
// (spawn points, HUD prompts and widgets, targets).
#include "platform/render/Texture.h"
#include "platform/scene/Object.h"

#include <memory>

namespace prefabs {

// A security camera on a pole with an arm: "CCTV" / "Head" (CCTVCamera, sweep, hit box) /
// "FOV" (CCTVFOV, trigger volume, translucent view cone).
const platform::Object& SecurityCamera();
// The same camera on a wall bracket (no pole), for walls and building corners.
const platform::Object& WallCamera();
// An alarm switch box on a post with its use volume (AlarmButton).
const platform::Object& AlarmSwitchBox();
// A floor vent with its valve and a gas cloud child "Gas" (OnAndOff).
const platform::Object& GasVent();
// A bomb site: a marked crate with its use volume (BombAction) and the hidden charge "Bomb".
const platform::Object& BombSite();
// A helipad with flares and its volume (EscapePoint).
const platform::Object& EscapeHelipad();
// A stack of crates of climbable height standing kLedgeAhead ahead of its origin (along +Z), its
// edge-climbing zone "ClimbZone" (off) along the front face, and the approach volume
// (EdgeClimbTriggerActivate) that switches the zone on as the player walks up.
const platform::Object& ClimbLedge();
inline constexpr float kLedgeAhead = 0.9f, kLedgeHeight = 1.5f;
// An on-screen arrow (ArrowTest), pointing along its local +Y from its tip; hang it under the
// main camera. Its size suits a view at kArrowDesignDepth in front of the camera.
const platform::Object& ObjectiveArrow();
inline constexpr float kArrowDesignDepth = 0.31f;

// The scorched look of a shot-down camera ("cctv_burnt" in the texture assets).
std::shared_ptr<platform::Texture> BurntTexture();

}  // namespace prefabs
