#include "kit/characters/PlayerSenses.h"

#include "kit/player/CameraController.h"
#include "kit/player/PlayerMotor.h"
#include "kit/weapons/Firearm.h"
#include "kit/weapons/PlayerArsenal.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/scene/Scene.h"

PlayerSenses PlayerSenses::Of(platform::Object* player) {
    PlayerSenses s;
    s.player = player;
    if (!player) return s;
    if (const PlayerMotor* motor = player->GetComponent<PlayerMotor>()) {
        s.bodyCapsule = motor->capsule.get();
        s.capsuleHeight = motor->CapsuleHeight();
        s.leanPoint = motor->leanPos.get();
        s.leanCollider = motor->leanCol.get();
        s.leanAmount = motor->leanAmt;
        s.dropTime = motor->dropTime;
        s.sprinting = motor->sprintActive;
        s.crouched = motor->stance == PlayerMotor::Stance::Crouching;
        s.prone = motor->stance == PlayerMotor::Stance::Prone;
    } else if (auto* capsule = player->GetComponent<platform::CapsuleCollider>()) {
        s.bodyCapsule = capsule;
        s.capsuleHeight = capsule->height * player->transform().lossyScale().y;
    }
    // The gun in hand: the weapon set's current firearm, else the kit's current one.
    const Firearm* gun = nullptr;
    if (const auto* arsenal = static_cast<const PlayerArsenal*>(ArsenalOf(player))) gun = arsenal->CurrentFirearm();
    if (!gun) gun = Firearm::current.get();
    if (gun) {
        s.hasFirearm = true;
        s.silentShots = gun->silentShots;
        s.shotStartTime = gun->shootStartTime;
    }
    return s;
}

platform::Object* PlayerSenses::PlayerOfCamera(platform::Object& camera) {
    if (const auto* controller = camera.GetComponent<CameraController>(); controller && controller->playerObj)
        return controller->playerObj.get();
    for (platform::Object* o = &camera; o; o = o->parent())
        if (o->CompareTag("Player")) return o;
    return nullptr;
}

platform::Object* PlayerSenses::FindPlayer() {
    if (platform::Object* camera = platform::FindWithTag("MainCamera"))
        if (platform::Object* player = PlayerOfCamera(*camera)) return player;
    return platform::FindWithTag("Player");
}

glm::vec3 PlayerSenses::BodyCentre(const platform::Object& player) {
    if (auto* capsule = player.GetComponent<platform::CapsuleCollider>())
        return player.transform().TransformPoint(capsule->center);
    return player.transform().position();
}

platform::Component* PlayerSenses::MotorOf(platform::Object* player) {
    return player ? player->GetComponent<PlayerMotor>() : nullptr;
}

platform::Component* PlayerSenses::ArsenalOf(platform::Object* player) {
    // The weapon set hangs below the camera controller's weapon object, inside the player.
    if (const CameraController* camera = CameraController::Main();
        camera && camera->weaponObj && (!player || camera->playerObj.get() == player))
        if (PlayerArsenal* arsenal = camera->weaponObj->GetComponentInChildren<PlayerArsenal>(true)) return arsenal;
    return player ? player->GetComponentInChildren<PlayerArsenal>(true) : nullptr;
}
