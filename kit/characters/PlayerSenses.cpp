#include "kit/characters/PlayerSenses.h"

#include "kit/weapons/Firearm.h"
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
    s.hasFirearm = Firearm::current.get() != nullptr;
    return s;
}

platform::Object* PlayerSenses::PlayerOfCamera(platform::Object& camera) {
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

platform::Component* PlayerSenses::MotorOf(platform::Object*) { return nullptr; }
platform::Component* PlayerSenses::ArsenalOf(platform::Object*) { return nullptr; }
