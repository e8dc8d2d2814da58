#pragma once
// A looping size animation that draws the eye to a menu button: the object's local scale swings
// between its own scale and `peak` times it. Disabling the component stops it and puts the scale
// back. Runs in real time, so a frozen game does not hold it.
#include "platform/scene/Component.h"

#include <glm/vec3.hpp>

class ScalePulse : public platform::Component {
    BL_COMPONENT(ScalePulse)
public:
    float peak = 1.08f;  // largest scale, as a multiple of the object's own
    float period = 1.2f; // seconds of one swing out and back, > 0

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    glm::vec3 base_{1.0f};
    float elapsed_ = 0.0f;
};
