/*
 * Makes the player with its aim aid, and later connects it to the finished HUD. BuildPlayer leaves
 * its results in MissionBuild, and playerbuild::BuildPlayerControls puts a FirstPersonPlayer
 * together again from them, since the first one is local to BuildPlayer. The second step reads
 * buttons and panels from the UiManager, so it has to follow the builders that set them.
 */
#include "content/mission/PlayerBuilder.h"

#include "content/player/FirstPersonPlayer.h"
#include "game/mission/UiManager.h"
#include "game/shooting/autoshoot.h"
#include "kit/player/CameraController.h"
#include "kit/weapons/PlayerArsenal.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"

void BuildPlayer(MissionBuild& build) {
    const playerbuild::FirstPersonPlayer fp = playerbuild::BuildFirstPersonPlayer(build.scene);
    platform::Object& aim = fp.camera->CreateChild("AutoShoot");
    auto& aid = aim.AddComponent<autoshoot>();
    // The on-target crosshair goes first and the plain one second; only their position in the list
    // tells them apart.
    aid.croshier = {fp.hud->FindChild("CrosshairOnTarget"), fp.hud->FindChild("Crosshair")};
    build.player = fp.player;
    build.grenade = fp.grenade;
    build.refs.player = fp.player;
    build.refs.mainCamera = fp.camera;
    build.refs.playerHud = fp.hud;
}

namespace playerbuild {

void BuildPlayerControls(MissionBuild& build) {
    if (!build.player || !build.ui) return;
    FirstPersonPlayer fp;
    fp.player = build.player;
    fp.grenade = build.grenade;
    fp.camera = build.refs.mainCamera.get();
    // Controller and arsenal are reached step by step from the camera, and a missing link leaves
    // the rest null instead of being dereferenced.
    fp.controller = fp.camera ? fp.camera->GetComponent<CameraController>() : nullptr;
    fp.arsenal =
        fp.controller && fp.controller->weaponObj ? fp.controller->weaponObj->GetComponent<PlayerArsenal>() : nullptr;
    UiManager& ui = *build.ui;
    PlayerControls controls;
    controls.zoomButton = ui.ZoomBtn.get();
    if (build.canvas) {
        controls.grenadeButton = build.canvas->FindChild("PlayerControl/BombButton");
        controls.fireButton = build.canvas->FindChild("PlayerControl/Fire");
    }
    for (const auto& gun : ui.EnemyGun) controls.enemyGunButtons.push_back(gun.get());
    controls.selectionPanel = ui.selectionPanel.get();
    for (const auto& c : ui.arracontrols) controls.hiddenWithPanel.push_back(c.get());
    HookPlayerControls(fp, controls);
    // The weapon picture is drawn light on clear: shown as it is.
    if (platform::ui::Image* picture = build.refs.weaponImage.get()) picture->color = {1.0f, 1.0f, 1.0f, 0.9f};
}

} // namespace playerbuild
