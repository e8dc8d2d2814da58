#pragma once
// Something lying in the level that the player collects by walking into it: a small model turning
// and bobbing above the ground, inside a trigger volume. The first touch by the player that it can
// give something to collects it: it gives, plays its sound, publishes its message
// (PickupMessageEvent) and switches its object off, so it can never be collected twice. A pickup
// the player has no use for (full ammunition, full health) stays where it is.
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <string>

class Pickup : public platform::Component {
    BL_COMPONENT(Pickup)
public:
    float spinSpeed = 90.0f;    // degrees per second
    float bobHeight = 0.08f;    // metres
    float triggerRadius = 0.9f; // of the trigger made when the object has none
    bool collected = false;

    void OnCreate() override;
    void OnUpdate() override;
    void OnTriggerEnter(platform::Collider& other) override;
    // Collects the pickup for `player` when it can give anything; true when collected.
    bool Collect(platform::Object& player);

protected:
    // Gives the player what the pickup holds; false when there was nothing to give.
    virtual bool Give(platform::Object& player) = 0;
    virtual std::string Message() const = 0;
    // Builds the pickup's look under `model`.
    virtual void BuildModel(platform::Object& model) = 0;

private:
    platform::Ref<platform::Object> model_;
    float baseHeight_ = 0.0f;
};
