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
    if (const CameraController* camera = CameraController::Main(); camera && camera->weaponObj)
        if (const PlayerArsenal* arsenal = camera->weaponObj->GetComponentInChildren<PlayerArsenal>(true))
            gun = arsenal->CurrentFirearm();
    if (!gun) gun = Firearm::current.get();
    if (gun) {
        s.hasFirearm = true;
        s.silentShots = gun->silentShots;
        s.shotStartTime = gun->shootStartTime;
    }
    return s;
}

platform::Object* PlayerSenses::FindPlayer() {
    if (const CameraController* camera = CameraController::Main(); camera && camera->playerObj)
        return camera->playerObj.get();
    return platform::FindWithTag("Player");
}
