/*
 * Computes the helicopter's pose afresh from the controller's normalised time instead of adding up
 * steps. The first call to Pose records the starting position and yaw, and later calls build on
 * these. OffsetAt gives the position, while Pose derives the yaw and pitch itself from the same
 * liftShare.
 */
#include "game/mission/HeliFlight.h"

#include "platform/anim/AnimationController.h"
#include "platform/scene/Describe.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

BL_DEFINE_COMPONENT(HeliFlight, platform::PoseDriver)

void HeliFlight::Describe(platform::Describer<HeliFlight>& d) {
    d.Field("liftHeight", &HeliFlight::liftHeight);
    d.Field("liftShare", &HeliFlight::liftShare);
    d.Field("departure", &HeliFlight::departure);
    d.Field("noseDownDegrees", &HeliFlight::noseDownDegrees);
}

namespace {
// Eases in and out for t in 0..1: 0.25 gives about 0.16, 0.5 gives 0.5.
float SmoothStep(float t) { return t * t * (3.0f - 2.0f * t); }
}  // namespace

glm::vec3 HeliFlight::OffsetAt(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    const float share = std::clamp(liftShare, 0.0f, 1.0f);
    // A share of 0 would divide by zero, so the full height applies at once; a share of 1 likewise
    // leaves no time for flying away.
    const float lift = share > 0.0f ? SmoothStep(std::min(t / share, 1.0f)) : 1.0f;
    // Away from the pad it speeds up: the distance grows with the square of the time.
    const float away = share < 1.0f ? std::pow(std::max(t - share, 0.0f) / (1.0f - share), 2.0f) : 0.0f;
    return glm::vec3(0.0f, liftHeight * lift, 0.0f) + departure * away;
}

void HeliFlight::Pose(const platform::AnimationController& controller) {
    platform::Transform& t = transform();
    if (!started) {
        started = true;
        origin = t.position();
        originYaw = t.eulerAngles().y;
    }
    const float n = controller.NormalizedTime();
    t.SetPosition(origin + OffsetAt(n));
    // Turns toward where it flies while lifting, then dips its nose as it picks up speed.
    const glm::vec2 flat(departure.x, departure.z);
    // Yaw 0 points along +z, hence x before z; the default departure gives about -20.6 degrees. A
    // departure with almost no horizontal part keeps the starting yaw.
    const float heading = glm::length(flat) > 1e-3f ? glm::degrees(std::atan2(flat.x, flat.y)) : originYaw;
    const float share = std::clamp(liftShare, 0.0f, 1.0f);
    const float turn = share > 0.0f ? SmoothStep(std::min(n / share, 1.0f)) : 1.0f;
    // Takes the shorter way round: from 350 to 10 degrees is +20, not -340.
    float delta = std::remainder(heading - originYaw, 360.0f);
    // The dip takes a quarter of the flight: with a share of 0.35 it is complete at 0.6.
    const float pitch = noseDownDegrees * SmoothStep(std::clamp((n - share) * 4.0f, 0.0f, 1.0f));
    t.SetEulerAngles({pitch, originYaw + delta * turn, 0.0f});
}
