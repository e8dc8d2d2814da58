/*
 * Takes a grenade from creation to blast. Spawn builds the object and stores the throw's settings,
 * OnStart turns the stored velocity into motion and starts the fuse clock, and OnUpdate calls
 * Explode once the fuse has run out. Between those, OnFixedUpdate and OnCollisionEnter share
 * lastVelocity_ to work out each bounce. Explode acts a single time and ends by destroying the
 * object.
 */
#include "kit/weapons/Grenade.h"

#include "kit/KitEvents.h"
#include "kit/effects/ImpactEffects.h"
#include "kit/effects/KitSounds.h"
#include "kit/effects/PositionalAudio.h"
#include "kit/player/PlayerAvatar.h"
#include "kit/weapons/Blast.h"
#include "kit/weapons/WeaponModel.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Describe.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneEvents.h"
#include "platform/time/Time.h"

#include <glm/geometric.hpp>

BL_DEFINE_COMPONENT(Grenade, platform::Component)

void Grenade::Describe(platform::Describer<Grenade>& d) {
    d.Field("fuseTime", &Grenade::fuseTime);
    d.Field("damage", &Grenade::damage);
    d.Field("blastRadius", &Grenade::blastRadius);
    d.Field("bounciness", &Grenade::bounciness);
    d.Field("friction", &Grenade::friction);
    d.Field("launchVelocity", &Grenade::launchVelocity);
    d.Field("thrower", &Grenade::thrower);
    d.Field("exploded", &Grenade::exploded);
    d.Op("Explode", &Grenade::Explode);
}

Grenade& Grenade::Spawn(glm::vec3 position, glm::vec3 velocity, float fuse, float damage, float radius,
                        platform::Ref<platform::Object> thrower) {
    platform::Object& o = platform::CreateObject("Grenade");
    // Put together switched off, so its body is made with these settings.
    o.SetActive(false);
    o.transform().SetPosition(position);
    auto& collider = o.AddComponent<platform::SphereCollider>();
    collider.radius = 0.07f;
    auto& body = o.AddComponent<platform::Rigidbody>();
    body.mass = 0.4f;
    body.drag = 0.6f;
    body.angularDrag = 0.4f;
    WeaponModel::Build(o, "grenade", true);
    Grenade& g = o.AddComponent<Grenade>();
    // Filled in while the object is still off, because OnStart copies launchVelocity into the body
    // and OnUpdate measures the fuse from then on.
    g.fuseTime = fuse;
    g.damage = damage;
    g.blastRadius = radius;
    g.launchVelocity = velocity;
    g.thrower = thrower;
    o.SetActive(true);
    // The thrower's own capsule does not stop its grenade (paired once both have bodies).
    if (platform::Object* t = thrower.get())
        for (platform::Collider* own : t->GetComponentsInChildren<platform::Collider>(true))
            platform::Physics::IgnoreCollision(collider, *own);
    return g;
}

void Grenade::OnStart() {
    // With born_ at 10 and a fuse of 3, the first frame at time 13 or later explodes it.
    born_ = platform::Time::time();
    if (auto* body = GetComponent<platform::Rigidbody>()) {
        body->SetVelocity(launchVelocity);
        // Seeded here so that a contact before the first fixed update still has a speed to bounce
        // from.
        lastVelocity_ = launchVelocity;
        body->SetAngularVelocity({6.0f, 1.0f, 3.0f});
    }
}

void Grenade::OnCollisionEnter(const platform::Collision& collision) {
    // Bounces off what it hits with part of its speed into the surface given back (the speed it
    // had before the step that brought the contact; the contact itself has stopped it by now).
    const glm::vec3 incoming = lastVelocity_;
    // Negative when moving into the surface. Incoming (3, -4, 0) on a floor with normal (0, 1, 0)
    // gives -4; with friction 0.45 and bounciness 0.4 the new velocity is (1.65, 1.6, 0).
    const float into = glm::dot(incoming, collision.normal);
    if (auto* body = GetComponent<platform::Rigidbody>(); body && into < -1.0f) {
        // Part of the speed along the surface is lost to friction, so it settles near where it lands.
        const glm::vec3 along = (incoming - into * collision.normal) * (1.0f - friction);
        body->SetVelocity(along - bounciness * into * collision.normal);
    }
    const float now = platform::Time::time();
    // Limits only the sound; the velocity above has already been changed. lastBounce_ starts at
    // -16, so a first knock at time 0 is not held back.
    if (glm::length(collision.relativeVelocity) < 1.5f || now - lastBounce_ < 0.12f) return;
    lastBounce_ = now;
    PositionalAudio::Play(KitSounds::Get(KitSounds::kBounce), transform().position(),
                          std::min(glm::length(collision.relativeVelocity) / 10.0f, 1.0f), 1.0f, 1.0f, 1.0f, 40.0f);
}

void Grenade::OnFixedUpdate() {
    if (auto* body = GetComponent<platform::Rigidbody>()) lastVelocity_ = body->velocity();
}

void Grenade::OnUpdate() {
    if (!exploded && platform::Time::time() >= born_ + fuseTime) Explode();
}

void Grenade::Explode() {
    if (exploded) return;
    // Set before the event and the blast go out, so a call back into Explode from either returns
    // at once.
    exploded = true;
    const glm::vec3 at = transform().position();
    if (auto* c = GetComponent<platform::Collider>()) c->SetEnabled(false);
    ImpactEffects* effects = nullptr;
    // The thrower may be null, in which case the blast does not count as the player's and the
    // shared effects instance is used.
    const bool byPlayer = thrower && thrower->GetComponent<PlayerAvatar>();
    if (const PlayerAvatar* avatar = thrower ? thrower->GetComponent<PlayerAvatar>() : nullptr)
        effects = avatar->impactEffects.get();
    if (!effects) effects = ImpactEffects::instance.get();
    if (effects) effects->ExplosionEffect(at);
    ExplosionEvent event;
    event.position = at;
    event.radius = blastRadius;
    event.damage = damage;
    // This object is destroyed at the end of the method, so a handler must not keep the pointer.
    event.source = &object();
    event.fromPlayer = byPlayer;
    platform::SceneEvents::Publish(event);
    Blast::Apply(at, blastRadius, damage, thrower, byPlayer);
    platform::Destroy(object());
}
