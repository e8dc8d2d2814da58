/*
 * Gathers a snapshot of the player from its motor, capsule and gun, and finds the player object
 * itself. The one-argument Of looks up the motor and the weapon set and hands them to the longer
 * one, which fills the struct; a caller that already holds them skips that search. Whatever is
 * missing leaves the struct's defaults standing, so even a null player gives a readable result.
 * The pointers in a snapshot are raw and own nothing.
 */
#include "kit/characters/PlayerSenses.h"

#include "kit/player/CameraController.h"
#include "kit/player/PlayerMotor.h"
#include "kit/weapons/Firearm.h"
#include "kit/weapons/PlayerArsenal.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterBody.h"
#include "platform/scene/Scene.h"

namespace {

// Prefers the capsule named by the motor, which need not sit on the player object. The result may
// be null.
platform::CapsuleCollider* BodyOf(const platform::Object& player, const PlayerMotor* motor) {
    if (motor && motor->capsule) return motor->capsule.get();
    return player.GetComponent<platform::CapsuleCollider>();
}

}  // namespace

PlayerSenses PlayerSenses::Of(platform::Object* player) {
    return Of(player, MotorOf(player), ArsenalOf(player));
}

PlayerSenses PlayerSenses::Of(platform::Object* player, const PlayerMotor* motor, const PlayerArsenal* arsenal) {
    PlayerSenses s;
    s.player = player;
    if (!player) return s;
    if (platform::CapsuleCollider* capsule = BodyOf(*player, motor)) {
        s.bodyCapsule = capsule;
        // Without a motor the local height is scaled to world units here: a height of 2 on a
        // player scaled by 0.9 in y gives 1.8.
        s.capsuleHeight = motor ? motor->CapsuleHeight() : capsule->height * player->transform().lossyScale().y;
    }
    if (motor) {
        s.leanPoint = motor->leanPos.get();
        s.leanCollider = motor->leanCol.get();
        s.leanAmount = motor->leanAmt;
        s.dropTime = motor->dropTime;
        s.sprinting = motor->sprintActive;
        s.crouched = motor->stance == PlayerMotor::Stance::Crouching;
        s.prone = motor->stance == PlayerMotor::Stance::Prone;
    }
    // The gun in hand: the weapon set's current firearm, else the kit's current one.
    const Firearm* gun = arsenal ? arsenal->CurrentFirearm() : nullptr;
    if (!gun) gun = Firearm::current.get();
    if (gun) {
        s.hasFirearm = true;
        s.silentShots = gun->silentShots;
        s.shotStartTime = gun->shootStartTime;
    }
    return s;
}

platform::Object* PlayerSenses::PlayerOfCamera(platform::Object& camera) {
    if (auto* controller = camera.GetComponent<CameraController>())
        if (controller->playerObj) return controller->playerObj.get();
    for (platform::Object* o = &camera; o; o = o->parent())
        if (o->CompareTag("Player")) return o;
    return nullptr;
}

platform::Object* PlayerSenses::FindPlayer() {
    // A main camera that leads to no player does not end the search; the tag lookup below still
    // runs.
    if (platform::Object* camera = platform::FindWithTag("MainCamera"))
        if (platform::Object* player = PlayerOfCamera(*camera)) return player;
    return platform::FindWithTag("Player");
}

glm::vec3 PlayerSenses::BodyCentre(const platform::Object& player) {
    const auto* motor = player.GetComponent<PlayerMotor>();
    // The capsule's centre is a local offset, so it goes through the player's transform to pick up
    // position, rotation and scale.
    if (const platform::CapsuleCollider* capsule = BodyOf(player, motor))
        return player.transform().TransformPoint(capsule->center);
    return player.transform().position();
}

PlayerMotor* PlayerSenses::MotorOf(platform::Object* player) {
    return player ? player->GetComponent<PlayerMotor>() : nullptr;
}

// A null player accepts the main camera's weapon set as it is. A given player must be the one that
// camera names, so that one player's guns are not reported for another; failing that, the player's
// own children are searched.
PlayerArsenal* PlayerSenses::ArsenalOf(platform::Object* player) {
    // The weapon set hangs below the camera controller's weapon object, inside the player.
    if (const CameraController* camera = CameraController::Main();
        camera && camera->weaponObj && (!player || camera->playerObj.get() == player))
        if (PlayerArsenal* arsenal = camera->weaponObj->GetComponentInChildren<PlayerArsenal>(true)) return arsenal;
    return player ? player->GetComponentInChildren<PlayerArsenal>(true) : nullptr;
}
