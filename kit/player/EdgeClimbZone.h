#pragma once
// A trigger volume at a ledge the player can climb: inside it, a jump (or pushing forward while in
// the air) lifts the player onto the ledge. The ledge top is the zone's top face unless `ledgeTop`
// names a point; the player ends up `forwardReach` beyond where it started, facing the same way.
// Needs a trigger collider on its object; a level may keep the zone switched off until a trigger
// switches it on (the motor ignores a zone that is off).
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <glm/vec3.hpp>

class EdgeClimbZone : public platform::Component {
    BL_COMPONENT(EdgeClimbZone)
public:
    platform::Ref<platform::Object> ledgeTop;  // a point on the ledge top; unset: the collider's top
    float forwardReach = 0.8f;                 // metres moved forward over the ledge
    float maxClimb = 2.6f;                     // ledges higher than this above the feet are refused

    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

    // World height of the ledge top.
    float LedgeHeight() const;
};
