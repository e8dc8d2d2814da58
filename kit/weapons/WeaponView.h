#pragma once
// Moves the weapon model in the player's hands: it rises into view when drawn, sways against the
// look, bobs with the pace, comes to the eye when zoomed, kicks back with each shot and dips away
// and back during a reload. On the view model's root; the Firearm is on a parent.
#include "platform/scene/Component.h"

#include <glm/vec3.hpp>

class WeaponView : public platform::Component {
    BL_COMPONENT(WeaponView)
public:
    glm::vec3 hipPosition{0.2f, -0.21f, 0.5f};   // metres from the eye
    glm::vec3 aimPosition{0.0f, -0.105f, 0.38f}; // zoomed, the sights on the eye line
    float swayAmount = 0.0025f;    // metres per degree turned
    float swayReturn = 10.0f;      // per second
    float bobAmount = 0.012f;
    float kickBack = 0.05f;        // metres per shot
    float kickPitch = 5.0f;        // degrees per shot
    float kickReturn = 14.0f;      // per second
    float drawTime = 0.3f;         // seconds to rise into view

    void OnEnable() override;
    void OnUpdate() override;

private:
    glm::vec3 sway_{0.0f};
    float kick_ = 0.0f;
    float aim_ = 0.0f;
    float lastShot_ = -16.0f;
    float drawn_ = 0.0f;
    float bobPhase_ = 0.0f;
};
