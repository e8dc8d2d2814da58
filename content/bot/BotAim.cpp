/*
 * Turns direction vectors into yaw and pitch steps for the bot's look input and judges whether a
 * shot would land. LookAxes scales the capped step from TurnToward, while OnTarget compares the
 * aim error with the target's angular size. Only the turning speed is state; the rest is pure
 * geometry.
 */
#include "content/bot/BotAim.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace {
constexpr float kDegrees = 57.29577951308232f;
}

float BotAim::YawOf(glm::vec3 d) {
    if (d.x == 0.0f && d.z == 0.0f) return 0.0f;
    return std::atan2(d.x, d.z) * kDegrees;
}

float BotAim::PitchOf(glm::vec3 d) {
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    if (flat == 0.0f && d.y == 0.0f) return 0.0f;
    return std::atan2(d.y, flat) * kDegrees;
}

float BotAim::AngleBetween(glm::vec3 a, glm::vec3 b) {
    const float la = glm::length(a), lb = glm::length(b);
    if (la <= 0.0f || lb <= 0.0f) return 180.0f;
    // Rounding can push the cosine just past 1, where acos returns NaN.
    return std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f)) * kDegrees;
}

float BotAim::YawDelta(float from, float to) {
    // From 170 to -170 the raw difference is -340, which folds to 20, the short way round.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

glm::vec2 BotAim::TurnToward(glm::vec3 currentAim, glm::vec3 wanted, float dt) const {
    if (glm::length(wanted) <= 0.0f) return glm::vec2(0.0f);
    // At 540 degrees per second a 1/60 s frame allows 9 degrees. The floor of 0 keeps the clamp
    // bounds in order.
    const float cap = std::max(maxTurnSpeed * dt, 0.0f);
    const float yaw = std::clamp(YawDelta(YawOf(currentAim), YawOf(wanted)), -cap, cap);
    const float pitch = std::clamp(PitchOf(wanted) - PitchOf(currentAim), -cap, cap);
    return {yaw, pitch};
}

glm::vec2 BotAim::LookAxes(glm::vec3 currentAim, glm::vec3 wanted, float dt, float gain) const {
    const glm::vec2 turn = TurnToward(currentAim, wanted, dt);
    return gain > 1e-4f ? turn / gain : turn;
}

float BotAim::AngularRadius(float radius, float distance) {
    // The eye is inside the ball, where the arcsine has no answer.
    if (distance <= radius) return 90.0f;
    return std::asin(std::clamp(radius / distance, 0.0f, 1.0f)) * kDegrees;
}

float BotAim::HitChance(float targetDegrees, float spreadDegrees) {
    if (targetDegrees <= 0.0f) return 0.0f;
    if (spreadDegrees <= targetDegrees) return 1.0f;
    // Areas grow with the square of the radius: a 1 degree target in a 2 degree spread gives 0.25.
    const float r = targetDegrees / spreadDegrees;
    return r * r;
}

bool BotAim::OnTarget(glm::vec3 eye, glm::vec3 aim, glm::vec3 point, float radius) {
    const glm::vec3 to = point - eye;
    const float distance = glm::length(to);
    if (distance <= 1e-4f) return true;
    return AngleBetween(aim, to) <= AngularRadius(radius, distance);
}
