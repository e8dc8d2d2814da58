/*
 * Each update adds a 4 degree turn in the object's own space, so 90 updates make a full circle.
 */
#include "game/hazards/Rotation.h"

#include "platform/scene/Describe.h"
#include "platform/scene/Transform.h"

BL_DEFINE_COMPONENT(Rotation, platform::Component)

void Rotation::Describe(platform::Describer<Rotation>&) {}

void Rotation::OnUpdate() { transform().Rotate(glm::vec3(0.0f, 0.0f, 1.0f), kDegreesPerFrame, platform::Space::Self); }
