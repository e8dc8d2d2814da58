#include "kit/characters/PlayerSenses.h"

#include "kit/Firearm.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/scene/Scene.h"

PlayerSenses PlayerSenses::Of(platform::Object* player) {
    PlayerSenses s;
    s.player = player;
    if (!player) return s;
    if (auto* capsule = player->GetComponent<platform::CapsuleCollider>()) {
        s.bodyCapsule = capsule;
        s.capsuleHeight = capsule->height * player->transform().lossyScale().y;
    }
    if (Firearm* gun = Firearm::current.get()) {
        s.hasFirearm = true;
        (void)gun;
    }
    return s;
}

platform::Object* PlayerSenses::FindPlayer() { return platform::FindWithTag("Player"); }
