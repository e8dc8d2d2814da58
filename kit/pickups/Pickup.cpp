/*
 * Runs the life of a collectable, while subclasses supply the gift, the message and the model.
 * OnCreate makes sure there is a collider and a child named Model, OnUpdate animates that child,
 * and a touch leads through OnTriggerEnter to Collect, which can also be called directly. Collect
 * commits only after Give succeeds.
 */
#include "kit/pickups/Pickup.h"

#include "kit/effects/KitSounds.h"
#include "kit/effects/PositionalAudio.h"
#include "kit/pickups/PickupEvents.h"
#include "kit/player/PlayerAvatar.h"
#include "platform/physics/Collider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Describe.h"
#include "platform/scene/SceneEvents.h"
#include "platform/time/Time.h"

#include <cmath>

BL_DEFINE_COMPONENT(Pickup, platform::Component)

void Pickup::Describe(platform::Describer<Pickup>& d) {
    d.Field("spinSpeed", &Pickup::spinSpeed);
    d.Field("bobHeight", &Pickup::bobHeight);
    d.Field("triggerRadius", &Pickup::triggerRadius);
    d.Field("collected", &Pickup::collected);
}

void Pickup::OnCreate() {
    if (!GetComponent<platform::Collider>()) {
        auto& trigger = object().AddComponent<platform::SphereCollider>();
        trigger.radius = triggerRadius;
        trigger.center = {0.0f, triggerRadius * 0.6f, 0.0f};
        trigger.isTrigger = true;
        trigger.Refresh(); // made live with the defaults a moment ago
    }
    // A Model child already on the object is kept with its own height, and BuildModel is not
    // called.
    platform::Object* model = object().FindChild("Model");
    if (!model) {
        model = &object().CreateChild("Model");
        model->transform().SetLocalPosition({0.0f, 0.45f, 0.0f});
        BuildModel(*model);
    }
    model_ = model;
    baseHeight_ = model->transform().localPosition().y;
}

void Pickup::OnUpdate() {
    platform::Object* model = model_.get();
    if (!model) return;
    const float t = platform::Time::time();
    // Rotation is computed from the clock rather than accumulated: at 90 degrees per second, 5 s
    // gives 450, wrapped to 90.
    model->transform().SetLocalEulerAngles({0.0f, std::fmod(t * spinSpeed, 360.0f), 0.0f});
    glm::vec3 p = model->transform().localPosition();
    p.y = baseHeight_ + std::sin(t * 2.2f) * bobHeight;
    model->transform().SetLocalPosition(p);
}

void Pickup::OnTriggerEnter(platform::Collider& other) {
    // The collider touched may sit on a child of the player, so the search climbs to the object
    // holding the avatar.
    for (platform::Object* o = &other.object(); o; o = o->parent())
        if (o->GetComponent<PlayerAvatar>()) {
            Collect(*o);
            return;
        }
}

bool Pickup::Collect(platform::Object& player) {
    if (collected || !isActiveAndEnabled()) return false;
    if (const PlayerAvatar* avatar = player.GetComponent<PlayerAvatar>(); avatar && avatar->IsDead()) return false;
    if (!Give(player)) return false;
    // Set before the event goes out, so a subscriber that calls Collect again gets false. The
    // object is switched off last, after its position and address have been used.
    collected = true;
    PositionalAudio::Play(KitSounds::Get(KitSounds::kPickup), transform().position(), 0.9f, 0.0f);
    PickupMessageEvent message{Message(), &object()};
    platform::SceneEvents::Publish(message);
    object().SetActive(false);
    return true;
}
