#pragma once
// How the bot turns the view: the look input that brings the aim onto a point, at a player's
// turning speed, and whether the aim rests on a target closely enough to pull the trigger. Angles
// follow the camera's convention: yaw turns forward (+Z) toward right (+X), pitch is up.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

class BotAim {
public:
    float maxTurnSpeed = 540.0f;  // degrees per second the bot may turn, as a quick hand would

    // Yaw and pitch (degrees) of a direction; a zero direction reads as (0, 0).
    static float YawOf(glm::vec3 direction);
    static float PitchOf(glm::vec3 direction);
    // Degrees between two directions (0..180); 180 when either is zero.
    static float AngleBetween(glm::vec3 a, glm::vec3 b);
    // Yaw difference from `from` to `to` folded into -180..180.
    static float YawDelta(float from, float to);

    // Degrees to turn this frame (x yaw right, y pitch up) from the current aim toward `wanted`,
    // each capped by the turning speed over `dt`.
    glm::vec2 TurnToward(glm::vec3 currentAim, glm::vec3 wanted, float dt) const;
    // The same as look-axis values: the camera multiplies the axes by `gain` (its sensitivity and
    // zoom scaling), so the bot divides by it.
    glm::vec2 LookAxes(glm::vec3 currentAim, glm::vec3 wanted, float dt, float gain) const;

    // True when a ray along `aim` from `eye` passes within the angle a ball of `radius` metres
    // around `point` fills.
    static bool OnTarget(glm::vec3 eye, glm::vec3 aim, glm::vec3 point, float radius);
    // The chance that a shot aimed at a target's centre lands on it when the weapon scatters its
    // shots evenly over a disc of `spreadDegrees` (angular radius) and the target fills
    // `targetDegrees`.
    static float HitChance(float targetDegrees, float spreadDegrees);
    // The angle (degrees) a target of `radius` metres fills at `distance`.
    static float AngularRadius(float radius, float distance);
};
