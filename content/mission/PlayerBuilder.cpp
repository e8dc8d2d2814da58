#include "content/mission/PlayerBuilder.h"

#include "content/prefabs/Prefabs.h"
#include "game/shooting/autoshoot.h"
#include "kit/weapons/Firearm.h"
#include "kit/player/PlayerAvatar.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"

void BuildPlayer(MissionBuild& build) {
    platform::Object& player = build.scene.CreateObject("Player");
    player.tag = "Player";
    player.AddComponent<PlayerAvatar>();
    auto& body = player.AddComponent<platform::CapsuleCollider>();
    body.radius = 0.4f;
    body.height = 1.8f;
    body.center = {0.0f, 0.9f, 0.0f};
    platform::Object& camera = player.CreateChild("Main Camera");
    camera.tag = "MainCamera";
    camera.transform().SetLocalPosition({0.0f, 1.6f, 0.0f});
    camera.AddComponent<platform::Camera>().fieldOfView = 60.0f;
    platform::Object& aim = camera.CreateChild("AutoShoot");
    aim.AddComponent<autoshoot>();
    platform::Object& weapons = camera.CreateChild("Weapons");
    platform::Object& rifle = weapons.CreateChild("MainWeapon");
    auto& rifleGun = rifle.AddComponent<Firearm>();
    rifleGun.ammo = 30;
    rifleGun.weaponPicture = prefabs::WeaponPicture("rifle");
    platform::Object& grenade = weapons.CreateChild("myGerNde");
    auto& grenades = grenade.AddComponent<Firearm>();
    grenades.ammo = 0;
    grenades.maxAmmo = 99;
    grenades.weaponPicture = prefabs::WeaponPicture("grenade");
    grenade.SetActive(false);
    player.SetActive(false); // the objectives tracker switches it on at its start point
    build.player = &player;
    build.grenade = &grenade;
    build.refs.player = &player;
    build.refs.mainCamera = &camera;
}
