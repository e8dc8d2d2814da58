/*
 * Shows impacts, tracers and blasts with objects drawn from an ObjectPool on the same object.
 * OnCreate registers the component as the scene-wide instance, prepares the sounds and fills three
 * pools from templates; the effect methods then spawn from those pools by the ids kept here. When
 * a pool has nothing to give, that part of the effect is left out and the rest goes on. A running
 * seed varies mark rotation, burst shape and impact sound without touching the game's random
 * numbers. Burst settings are shared by the whole process and read at each effect.
 */
#include "kit/effects/ImpactEffects.h"

#include "kit/effects/FadingDecal.h"
#include "kit/effects/KitSounds.h"
#include "kit/effects/ObjectPool.h"
#include "kit/effects/ParticleBurst.h"
#include "kit/effects/PositionalAudio.h"
#include "kit/effects/Tracer.h"
#include "platform/audio/SoundBank.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/scene/Describe.h"

#include <glm/geometric.hpp>

#include <memory>

platform::Ref<ImpactEffects> ImpactEffects::instance;

namespace {

// A function-local static is built on first use, so SetBursts works even when called during static
// initialisation.
ImpactEffects::Bursts& InstalledBursts() {
    static ImpactEffects::Bursts bursts;
    return bursts;
}

} // namespace

const ImpactEffects::Bursts& ImpactEffects::CurrentBursts() { return InstalledBursts(); }

// Replaces the settings for every ImpactEffects at once, from its next burst on.
void ImpactEffects::SetBursts(const Bursts& bursts) { InstalledBursts() = bursts; }

BL_DEFINE_COMPONENT(ImpactEffects, platform::Component)

void ImpactEffects::Describe(platform::Describer<ImpactEffects>& d) {
    d.Field("decalCount", &ImpactEffects::decalCount);
    d.Field("burstCount", &ImpactEffects::burstCount);
    d.Field("tracerCount", &ImpactEffects::tracerCount);
    d.Field("decalLife", &ImpactEffects::decalLife);
    d.Op("ExplosionEffect", &ImpactEffects::ExplosionEffect);
}

namespace {

// Templates live outside every scene for the whole process.
const platform::Object& DecalTemplate() {
    static const std::unique_ptr<platform::Object> t = [] {
        // Two levels, because the anchor takes the placement and cancels the hit object's scale,
        // while the child keeps the mark's own size and its roll.
        auto anchor = platform::Object::CreateDetached("BulletHole");
        platform::Object& decal = anchor->CreateChild("Decal");
        decal.transform().SetLocalScale(glm::vec3(0.07f));
        decal.AddComponent<platform::MeshFilter>().mesh = platform::Primitives::Get(platform::PrimitiveType::Quad);
        auto& r = decal.AddComponent<platform::MeshRenderer>();
        r.castShadows = false;
        platform::Material& m = r.material();
        m.color = platform::Color(0.05f, 0.05f, 0.05f, 0.85f);
        m.transparent = true;
        m.doubleSided = true;
        decal.AddComponent<FadingDecal>();
        return anchor;
    }();
    return *t;
}

const platform::Object& BurstTemplate() {
    static const std::unique_ptr<platform::Object> t = [] {
        auto o = platform::Object::CreateDetached("Burst");
        o->AddComponent<ParticleBurst>().capacity = 12;
        return o;
    }();
    return *t;
}

const platform::Object& TracerTemplate() {
    static const std::unique_ptr<platform::Object> t = [] {
        auto o = platform::Object::CreateDetached("Tracer");
        o->AddComponent<platform::MeshFilter>().mesh = platform::Primitives::Get(platform::PrimitiveType::Box);
        auto& r = o->AddComponent<platform::MeshRenderer>();
        r.castShadows = false;
        platform::Material& m = r.material();
        m.color = platform::Color(1.0f, 0.85f, 0.45f);
        // Unlit and emissive, so the streak looks equally bright in dark places.
        m.lit = false;
        m.emission = platform::Color(1.0f, 0.8f, 0.4f);
        o->AddComponent<Tracer>();
        return o;
    }();
    return *t;
}

}  // namespace

// The pool ids must exist before any effect is asked for. The counts are read only here, so
// changing them later does not resize the pools.
void ImpactEffects::OnCreate() {
    instance = this;
    KitSounds::AddToBank();
    ObjectPool* pool = GetComponent<ObjectPool>();
    if (!pool) pool = &object().AddComponent<ObjectPool>();
    decals_ = pool->AddPool(DecalTemplate(), decalCount);
    bursts_ = pool->AddPool(BurstTemplate(), burstCount);
    tracers_ = pool->AddPool(TracerTemplate(), tracerCount);
}

void ImpactEffects::OnDestroy() {
    // Clears the reference only if it is still this one; a newer component that registered before
    // this one went away stays registered.
    if (instance.get() == this) instance.reset();
}

// The nearest tagged object on the way to the root decides, so a "Metal" part under an "NPC" gives
// Metal. The Rigidbody is looked at only after all tags, which keeps a character with a physics
// body Flesh, and only on the hit object itself. Null gives Dust.
ImpactEffects::Surface ImpactEffects::SurfaceOf(const platform::Object* hit) {
    for (const platform::Object* o = hit; o; o = o->parent()) {
        if (o->CompareTag("HitBox") || o->CompareTag("NPC") || o->CompareTag("Player")) return Surface::Flesh;
        if (o->CompareTag("Metal")) return Surface::Metal;
    }
    if (hit && hit->GetComponent<platform::Rigidbody>()) return Surface::Metal;
    return Surface::Dust;
}

void ImpactEffects::BulletImpact(glm::vec3 point, glm::vec3 normal, platform::Object* hit, Surface surface) {
    ObjectPool* pool = GetComponent<ObjectPool>();
    if (!pool) return;
    // A zero normal would turn into NaN when normalised, so it is taken as pointing up.
    if (glm::length(normal) < 1e-4f) normal = {0.0f, 1.0f, 0.0f};
    normal = glm::normalize(normal);
    ++seed_;
    if (surface != Surface::Flesh) {
        // Lifted 4 mm off the surface so that the quad does not flicker against it.
        if (platform::Object* anchor = pool->Spawn(decals_, point + normal * 0.004f)) {
            // On floors and ceilings, within about 26 degrees of level, the usual up vector runs
            // almost along the view direction and fixes no rotation, so z is used there.
            anchor->transform().LookAt(point + normal, std::abs(normal.y) > 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0));
            // A reused anchor may still carry the inverse scale of what it last hung on.
            anchor->transform().SetLocalScale(glm::vec3(1.0f));
            // The mark rides on what it hit (a door, a camera), at its own size whatever that is scaled to.
            if (hit && hit->activeInHierarchy()) {
                anchor->SetParent(hit, true);
                // An object scaled to 2 gives the anchor 0.5, and the product is 1 again. The
                // lower bound prevents division by zero on a flattened object, and the absolute
                // value keeps a mirrored one from flipping the mark.
                const glm::vec3 scale = glm::max(glm::abs(hit->transform().lossyScale()), glm::vec3(1e-3f));
                anchor->transform().SetLocalScale(1.0f / scale);
            }
            // Relies on the template having the decal as its first child.
            if (platform::Object* decal = anchor->GetChild(0)) {
                // Turns each mark by 37 degrees from the last. 37 and 360 share no factor, so the
                // roll takes every whole degree before repeating: seed 10 gives 370, which is 10
                // degrees.
                decal->transform().SetLocalEulerAngles({0.0f, 0.0f, static_cast<float>(seed_ * 37 % 360)});
                if (auto* fade = decal->GetComponent<FadingDecal>()) {
                    fade->anchor = anchor;
                    fade->poolIndex = decals_;
                    fade->lifeTime = decalLife;
                    // Restart its clock: the anchor was switched on before these were set.
                    decal->SetActive(false);
                    decal->SetActive(true);
                }
            }
        }
    }
    // Starts farther out than the mark, so the burst begins in front of it.
    if (platform::Object* burst = pool->Spawn(bursts_, point + normal * 0.02f)) {
        const Bursts& bursts = CurrentBursts();
        const ParticleBurst::Settings& s = surface == Surface::Metal   ? bursts.metal
                                           : surface == Surface::Flesh ? bursts.flesh
                                                                       : bursts.dust;
        if (auto* b = burst->GetComponent<ParticleBurst>()) b->Emit(normal, s, seed_);
    }
    // Flesh makes no impact sound here. The seed steps one argument through 0.9, 0.95, 1.0, 1.05
    // and 1.1, so impacts in a row are not played identically.
    if (surface != Surface::Flesh)
        PositionalAudio::Play(KitSounds::Get(KitSounds::kImpact), point, 0.35f, 1.0f, 0.9f + 0.05f * (seed_ % 5), 1.0f, 40.0f);
}

void ImpactEffects::TracerEffect(glm::vec3 from, glm::vec3 to, float speed) {
    ObjectPool* pool = GetComponent<ObjectPool>();
    if (!pool) return;
    if (platform::Object* t = pool->Spawn(tracers_, from))
        if (auto* tracer = t->GetComponent<Tracer>()) {
            tracer->speed = speed; // set on every flight: the pool's tracers serve every gun
            tracer->Fly(from, to);
        }
}

// One blast takes three bursts from the same pool that bullets use. Each gets its own seed so that
// they do not share a shape: from seed_ 1 they get 2, 3 and 4. The sound does not depend on the
// pool.
void ImpactEffects::ExplosionEffect(glm::vec3 position) {
    ObjectPool* pool = GetComponent<ObjectPool>();
    ++seed_;
    if (pool) {
        const Bursts& bursts = CurrentBursts();
        const ParticleBurst::Settings* kinds[] = {&bursts.fire, &bursts.smoke, &bursts.debris};
        for (const ParticleBurst::Settings* k : kinds)
            if (platform::Object* burst = pool->Spawn(bursts_, position + glm::vec3(0.0f, 0.2f, 0.0f)))
                if (auto* b = burst->GetComponent<ParticleBurst>()) b->Emit({0.0f, 1.0f, 0.0f}, *k, seed_++);
    }
    PositionalAudio::Play(platform::SoundBank::Find("Explosion"), position, 1.0f, 1.0f, 1.0f, 2.0f, 300.0f);
}
