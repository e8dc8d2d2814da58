#pragma once
// A bullet's streak: a thin glowing bar that flies from the muzzle to the hit point in a few
// hundredths of a second, then switches its object off.
#include "platform/scene/Component.h"

#include <glm/vec3.hpp>

class Tracer : public platform::Component {
    BL_COMPONENT(Tracer)
public:
    float speed = 400.0f;   // metres per second
    float length = 3.0f;    // metres of streak

    void Fly(glm::vec3 from, glm::vec3 to);
    void OnUpdate() override;

private:
    void Place();
    glm::vec3 from_{0.0f}, to_{0.0f};
    float travelled_ = 0.0f;
};
