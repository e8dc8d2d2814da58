#pragma once
// The first-person player of the mission scene: body, motor, input, camera with the weapon in
// hand, the whole weapon list of the catalogue (each weapon with its view model, muzzle flash and
// HUD picture), the effects and sound pools, and the player's own HUD layer (scope, use reticle,
// ammunition). The player is made switched off; the objectives tracker switches it on at its start.
#include "platform/scene/Object.h"

#include <vector>

namespace platform {
class Scene;
}
class CameraController;
class ImpactEffects;
class PlayerArsenal;

namespace playerbuild {

// View models sit on this layer, which only the view camera draws (so they never dip into walls).
inline constexpr int kViewModelLayer = 9;
// Zoomed, the gun in hand stays this many degrees of the view camera below the eye line.
inline constexpr float kZoomClearDegrees = 14.0f;

struct FirstPersonPlayer {
    platform::Object* player = nullptr;      // tagged "Player"
    platform::Object* camera = nullptr;      // tagged "MainCamera", with the CameraController
    platform::Object* weapons = nullptr;     // the weapon object, with the PlayerArsenal
    platform::Object* grenade = nullptr;     // "myGerNde", the grenade weapon
    platform::Object* hud = nullptr;         // the player's HUD canvas
    CameraController* controller = nullptr;
    PlayerArsenal* arsenal = nullptr;
    ImpactEffects* effects = nullptr;
};

FirstPersonPlayer BuildFirstPersonPlayer(platform::Scene& scene);

// The HUD and panel controls that drive the player: the zoom, fire and grenade buttons, the picked-up
// enemy gun buttons and the weapon selection panel's buttons (one per carried weapon, the main
// weapon, M4, MP5, AK47); the panel and the controls it hides are the arsenal's too.
struct PlayerControls {
    platform::Object* zoomButton = nullptr;
    platform::Object* fireButton = nullptr;
    platform::Object* grenadeButton = nullptr;
    std::vector<platform::Object*> enemyGunButtons;  // M4, MP5, AK47
    platform::Object* selectionPanel = nullptr;
    std::vector<platform::Object*> hiddenWithPanel;
};
void HookPlayerControls(const FirstPersonPlayer& player, const PlayerControls& controls);

}  // namespace playerbuild
