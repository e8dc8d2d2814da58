#pragma once
// Switches on the trigger volume of an edge-climbing zone when anything reaches this volume.
#include "platform/scene/Component.h"

namespace platform {
class BoxCollider;
}

class EdgeClimbTriggerActivate : public platform::Component {
    BL_COMPONENT(EdgeClimbTriggerActivate)
public:
    platform::Ref<platform::BoxCollider> triggerToActivate;

    void OnTriggerEnter(platform::Collider& other) override;
};
