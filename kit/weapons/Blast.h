#pragma once
// Damage of an explosion: everything that can take a shot within the radius, with line of sight
// from the centre (a wall between shields what is behind it), takes damage falling off linearly to
// nothing at the radius, once per character however many of its parts are in reach; moving bodies
// in reach are pushed away.
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"

#include <glm/vec3.hpp>

class Blast {
public:
    struct Result {
        int damaged = 0;   // characters and receivers that took damage
        int shielded = 0;  // in reach but behind cover
    };
    static Result Apply(glm::vec3 centre, float radius, float damage, platform::Ref<platform::Object> attacker,
                        bool fromPlayer, float force = 12.0f);
};
