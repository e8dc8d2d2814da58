#pragma once
// The outro's transport helicopter, a low-poly model built from primitives: olive fuselage with a
// tinted cockpit, tail boom and fin, skids on struts, a four-blade main rotor "Rotor" (spinning about
// its local z, which points up) and a tail rotor "BackRotor" (spinning about its local x). Its
// AnimationController (disabled: the helicopter waits on its pad) plays the "Flight" state that the
// HeliFlight driver turns into lift-off and departure. The root's origin is the bottom of the skids.
#include "platform/scene/Object.h"

namespace prefabs {

const platform::Object& Helicopter();

// Seconds of the "Flight" state: the whole outro.
inline constexpr float kHeliFlightSeconds = 8.0f;

}  // namespace prefabs
