/*
 * Pushes the object's own rigid body along its current forward direction on each physics step, so
 * turning the object turns the push.
 */
#include "game/hazards/ExampleClass.h"

#include "platform/physics/Rigidbody.h"
#include "platform/scene/Describe.h"

BL_DEFINE_COMPONENT(ExampleClass, platform::Component)

void ExampleClass::Describe(platform::Describer<ExampleClass>& d) {
    d.Field("thrust", &ExampleClass::thrust);
    d.Field("rb", &ExampleClass::rb);
}

// Overwrites any body assigned to `rb` beforehand.
void ExampleClass::OnStart() { rb = GetComponent<platform::Rigidbody>(); }

void ExampleClass::OnFixedUpdate() {
    if (platform::Rigidbody* body = rb.get()) body->AddForce(thrust * transform().forward(), platform::ForceMode::Force);
}
