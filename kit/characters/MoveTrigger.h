#pragma once
// A trigger volume that, when the player walks in, sends characters to a position (running or as
// their new home) and turns them toward a look point. Fires once unless `repeat`.
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <vector>

namespace platform {
class Collider;
}

class MoveTrigger : public platform::Component {
    BL_COMPONENT(MoveTrigger)
public:
    std::vector<platform::Ref<platform::Object>> npcsToMove;  // characters (objects with an agent)
    platform::Ref<platform::Object> destination;             // where they go
    bool runToPosition = true;
    platform::Ref<platform::Object> lookAt;                  // optional: they turn toward it
    float rotationSpeed = 10.0f;
    float turnTimer = 2.0f;                                  // seconds
    bool repeat = false;
    bool triggered = false;

    void OnTriggerEnter(platform::Collider& other) override;
    // Sends the characters now, whoever entered.
    void MoveNpcs();
};
