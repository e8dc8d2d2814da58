#pragma once
// What a shot or a blast leaves behind: bullet marks that fade, dust or sparks where a bullet
// lands, a puff on flesh, tracers, and explosions (fireball, smoke, sound). Everything comes from
// the object pool, filled when the component is created, so play creates no objects. Needs an
// ObjectPool on its object (one is added when missing) and uses the scene's PositionalAudio.
#include "kit/effects/ParticleBurst.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <glm/vec3.hpp>

class ImpactEffects : public platform::Component {
    BL_COMPONENT(ImpactEffects)
public:
    enum class Surface { Dust = 0, Metal = 1, Flesh = 2 };

    int decalCount = 48;
    int burstCount = 24;
    int tracerCount = 12;
    float decalLife = 8.0f;     // seconds before a mark fades

    static platform::Ref<ImpactEffects> instance;

    // The bursts a bullet throws up from each surface and the three of a blast, tuned in the
    // game's weapon data (SetBursts); all of each count's cubes come from the pool's bursts.
    struct Bursts {
        ParticleBurst::Settings dust, metal, flesh;  // a bullet on ground and walls, metal, flesh
        ParticleBurst::Settings fire, smoke, debris; // a blast
    };
    static const Bursts& CurrentBursts();
    static void SetBursts(const Bursts& bursts);

    void OnCreate() override;
    void OnDestroy() override;

    // A bullet landed at `point` on `hit` (may be null); flesh leaves no mark.
    void BulletImpact(glm::vec3 point, glm::vec3 normal, platform::Object* hit, Surface surface);
    // A streak flying from `from` to `to` at `speed` metres per second.
    void TracerEffect(glm::vec3 from, glm::vec3 to, float speed = 400.0f);
    // A blast: fireball, smoke and the explosion sound.
    void ExplosionEffect(glm::vec3 position);
    // Dust for ground and walls, sparks for metal ("Metal" tag or a moving body), a puff for flesh
    // (hit boxes and characters).
    static Surface SurfaceOf(const platform::Object* hit);

private:
    int decals_ = 0, bursts_ = 0, tracers_ = 0;
    unsigned seed_ = 1;
};
