#pragma once
// A thrown grenade: a small rigid body that bounces (with a knock on each hard contact) until its
// fuse burns down in game time, then explodes: the effect through ImpactEffects, an ExplosionEvent,
// radius damage (Blast) and a push on what lies around.
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <glm/vec3.hpp>

class Grenade : public platform::Component {
    BL_COMPONENT(Grenade)
public:
    float fuseTime = 3.0f;
    float damage = 160.0f;
    float blastRadius = 7.0f;
    float bounciness = 0.4f; // share of the speed into a surface it keeps after a bounce
    float friction = 0.45f;  // share of the speed along a surface it loses at each hit
    glm::vec3 launchVelocity{0.0f};
    platform::Ref<platform::Object> thrower;
    bool exploded = false;

    void OnStart() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;
    void OnCollisionEnter(const platform::Collision& collision) override;
    // Blows up now.
    void Explode();

    // Creates a live grenade at `position` flying at `velocity`.
    static Grenade& Spawn(glm::vec3 position, glm::vec3 velocity, float fuse, float damage, float radius,
                          platform::Ref<platform::Object> thrower);

private:
    float born_ = 0.0f;
    float lastBounce_ = -16.0f;
    glm::vec3 lastVelocity_{0.0f};
};
