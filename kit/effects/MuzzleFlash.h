#pragma once
// A star of light for a gun's muzzle: crossed blades along +Z and a bright ball, unlit and
// glowing, so it reads from behind the gun, from its side and end on. Built switched off; the gun
// shows it for a moment after each shot.
#include "platform/scene/Object.h"

#include <glm/vec3.hpp>

namespace muzzleflash {

// A child "MuzzleFlash" of `parent` at local `at`, `size` units across.
platform::Object& Build(platform::Object& parent, glm::vec3 at, float size);

} // namespace muzzleflash
