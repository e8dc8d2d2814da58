#pragma once
// The HUD's health bar: fills with the player's hit points and turns to the warning colour when
// they run low.
#include "kit/player/PlayerAvatar.h"
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"

#include <glm/vec4.hpp>

class HealthGauge : public platform::Component {
    BL_COMPONENT(HealthGauge)
public:
    platform::Ref<PlayerAvatar> avatar;
    platform::Ref<platform::ui::Image> fill;
    float lowFraction = 0.35f; // at or below this share of the maximum the bar warns
    glm::vec4 healthyColor{0.36f, 0.72f, 0.34f, 1.0f};
    glm::vec4 lowColor{0.78f, 0.20f, 0.16f, 1.0f};

    void OnUpdate() override;
};
