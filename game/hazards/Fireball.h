#pragma once
// A short burst of fire and smoke where something exploded: a glowing ball that swells and fades,
// then removes its object. Spawned by the explosion effect of the level hazards.
#include "platform/scene/Component.h"

#include <glm/vec3.hpp>

class Fireball : public platform::Component {
    BL_COMPONENT(Fireball)
public:
    float lifetime = 0.9f;   // seconds of game time until the object removes itself
    float maxRadius = 1.6f;  // world units at the end of the swell

    // A new fireball object at a world point of the active scene.
    static Fireball& Spawn(glm::vec3 position);

    void OnUpdate() override;

    float age() const { return age_; }

private:
    float age_ = 0.0f;
};
