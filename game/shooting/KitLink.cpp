#include "game/shooting/KitLink.h"

#include "game/hazards/Fireball.h"
#include "game/mission/GameController.h"
#include "kit/weapons/Firearm.h"
#include "platform/input/InputState.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeInfo.h"

namespace kitlink {
namespace {

// The kit's player motor, reached by its type name so this layer compiles before the motor exists.
platform::Component* Motor(const platform::Object& player) {
    for (const auto& c : player.components())
        if (c->type().IsA("PlayerMotor")) return c.get();
    return nullptr;
}

constexpr const char* kPlantingField = "planting";

}  // namespace

platform::Object* PlayerObject() {
    if (GameController* game = GameController::Instance.get())
        if (platform::Object* camera = game->mainCamera.get())
            for (platform::Object* o = camera; o; o = o->parent())
                if (o->tag == "Player") return o;
    return platform::FindWithTag("Player");
}

platform::Component* PlayerInput() { return platform::FindComponentByTypeName("PlayerInput"); }

bool UsePressed() { return platform::InputState::Main().WasPressed(platform::InputState::kUse); }
bool UseHeld() { return platform::InputState::Main().IsHeld(platform::InputState::kUse); }
bool UseReleased() { return platform::InputState::Main().WasReleased(platform::InputState::kUse); }

void SetPlanting(platform::Object& player, bool planting) {
    if (platform::Component* motor = Motor(player))
        if (const platform::FieldInfo* f = motor->type().FindField(kPlantingField)) f->set(*motor, platform::Value(planting));
}

bool IsPlanting(const platform::Object& player) {
    if (platform::Component* motor = Motor(player))
        if (const platform::FieldInfo* f = motor->type().FindField(kPlantingField))
            return f->get(*motor).AsBool().value_or(false);
    return false;
}

bool FireCurrentWeapon() {
    Firearm* gun = Firearm::current.get();
    if (!gun) return false;
    const platform::OpInfo* fire = gun->type().FindOp("Fire", 0);
    return fire && fire->call(*gun, {});
}

platform::Component* ImpactEffects() { return platform::FindComponentByTypeName("ImpactEffects"); }

void ExplosionEffect(glm::vec3 position) { Fireball::Spawn(position); }

void RecycleToPool(int, platform::Object& object) { object.SetActive(false); }

void ClearBulletMarks(platform::Object& object) {
    object.ForEachInHierarchy([](platform::Object& o) {
        for (const auto& c : o.components())
            if (c->type().IsA("FadingDecal")) o.SetActive(false);
    });
}

}  // namespace kitlink
