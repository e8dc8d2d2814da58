#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"

namespace platform {

// A directional light (the sun): it shines along its object's forward (+Z) axis. The first enabled
// one lights the scene; ambient light, fog and the sky are scene-wide (RenderSettings::Active()).
class Light : public Component {
    BL_COMPONENT(Light)
public:
    glm::vec4 color{1.0f, 0.96f, 0.88f, 1};
    float intensity = 1.0f;       // 0..8
    bool shadows = true;
    float shadowStrength = 0.7f;  // 0..1

    static Light* Sun(); // nullptr when no light is enabled

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace platform
