/*
 * Tells a player's motor when it enters or leaves the trigger, and works out the world height of
 * the ledge. The climb itself belongs to the motor, which asks for that height when it tries one.
 */
#include "kit/player/EdgeClimbZone.h"

#include "kit/player/PlayerMotor.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Describe.h"

BL_DEFINE_COMPONENT(EdgeClimbZone, platform::Component)

void EdgeClimbZone::Describe(platform::Describer<EdgeClimbZone>& d) {
    d.Field("ledgeTop", &EdgeClimbZone::ledgeTop);
    d.Field("forwardReach", &EdgeClimbZone::forwardReach);
    d.Field("maxClimb", &EdgeClimbZone::maxClimb);
    d.Property("ledgeHeight", &EdgeClimbZone::LedgeHeight, {});
}

namespace {
// Walks up the parents, so a collider on a child of the player still leads to the motor; null for
// other objects, which both callbacks ignore.
PlayerMotor* MotorOf(platform::Collider& other) {
    for (platform::Object* o = &other.object(); o; o = o->parent())
        if (PlayerMotor* m = o->GetComponent<PlayerMotor>()) return m;
    return nullptr;
}
}  // namespace

void EdgeClimbZone::OnTriggerEnter(platform::Collider& other) {
    if (PlayerMotor* motor = MotorOf(other)) motor->EnterClimbZone(*this);
}

void EdgeClimbZone::OnTriggerExit(platform::Collider& other) {
    if (PlayerMotor* motor = MotorOf(other)) motor->ExitClimbZone(*this);
}

float EdgeClimbZone::LedgeHeight() const {
    if (const platform::Object* top = ledgeTop.get()) return top->transform().position().y;
    if (const auto* box = GetComponent<platform::BoxCollider>())
        return transform().TransformPoint(box->center + glm::vec3(0.0f, box->size.y * 0.5f, 0.0f)).y;
    return transform().position().y;
}
