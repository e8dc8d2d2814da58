#pragma once
// Spins its object by a fixed 4 degrees about its own z axis every frame (not scaled by frame time).
#include "platform/scene/Component.h"

class Rotation : public platform::Component {
    BL_COMPONENT(Rotation)
public:
    static constexpr float kDegreesPerFrame = 4.0f;
    void OnUpdate() override;
};
