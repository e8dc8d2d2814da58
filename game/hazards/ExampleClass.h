#pragma once
// Pushes its rigid body forward with a constant force on every physics step.
#include "platform/scene/Component.h"

namespace platform {
class Rigidbody;
}

class ExampleClass : public platform::Component {
    BL_COMPONENT(ExampleClass)
public:
    float thrust = 10.0f;
    platform::Ref<platform::Rigidbody> rb;

    void OnStart() override;
    void OnFixedUpdate() override;
};
