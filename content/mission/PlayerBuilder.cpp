/*
 * Creates the player, hangs the aim assist on a child of its camera, and publishes the results
 * twice: in the build for later builders, in the refs for the mission frame.
 */
#include "content/mission/PlayerBuilder.h"

#include "content/player/FirstPersonPlayer.h"
#include "game/shooting/autoshoot.h"
#include "platform/scene/Scene.h"

void BuildPlayer(MissionBuild& build) {
    const playerbuild::FirstPersonPlayer fp = playerbuild::BuildFirstPersonPlayer(build.scene);
    platform::Object& aim = fp.camera->CreateChild("AutoShoot");
    auto& aid = aim.AddComponent<autoshoot>();
    aid.croshier = {fp.hud->FindChild("CrosshairOnTarget"), fp.hud->FindChild("Crosshair")};
    build.player = fp.player;
    build.grenade = fp.grenade;
    build.refs.player = fp.player;
    build.refs.mainCamera = fp.camera;
    build.refs.playerHud = fp.hud;
}
