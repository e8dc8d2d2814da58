/*
 * Turns scene events into the bot's short memory of sounds, hits, its own shots and alarms.
 * OnCreate subscribes the handlers, which filter each event, work out directions from the player's
 * camera and append to capped lists. Of finds or creates the component that holds them.
 */
#include "content/bot/BotEars.h"

#include "game/mission/MissionEvents.h"
#include "kit/KitEvents.h"
#include "kit/player/CameraController.h"
#include "platform/scene/Describe.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneEvents.h"
#include "platform/time/Time.h"

#include <glm/geometric.hpp>

#include <algorithm>

BL_DEFINE_COMPONENT(BotEars, platform::Component)

void BotEars::Describe(platform::Describer<BotEars>&) {}

namespace {

// Caps each list, so a history nobody reads cannot grow through a long fight.
constexpr std::size_t kKept = 32;

// New items go to the back and the oldest leave from the front: the 33rd entry pushes out the
// first.
template <class T>
void Keep(std::deque<T>& list, T item) {
    list.push_back(item);
    while (list.size() > kKept) list.pop_front();
}

// A unit direction from the player's eye, and how far away it is (0 without a camera).
bool FromEye(glm::vec3 point, glm::vec3& direction, float& distance) {
    const CameraController* camera = CameraController::Main();
    if (!camera) return false;
    const glm::vec3 to = point - camera->EyePosition();
    distance = glm::length(to);
    // A point at the eye has no direction, and dividing by its length would give invalid numbers.
    if (distance < 1e-3f) return false;
    direction = to / distance;
    return true;
}

} // namespace

void BotEars::OnCreate() {
    platform::SceneEvents::Subscribe<NoiseEvent>(*this, [this](const NoiseEvent& noise) {
        if (noise.fromPlayer || noise.silenced) return;
        glm::vec3 direction;
        float distance = 0.0f;
        if (!FromEye(noise.position, direction, distance) || distance > noise.loudness) return;
        // Loudness tells the distance roughly: near, middling or far.
        const float guess = distance < 15.0f ? 10.0f : distance < 40.0f ? 25.0f : 50.0f;
        // Only the rough guess is stored, not the measured distance: a shot 20 m away is kept as
        // 25 m.
        Keep(heard, BotHeard{direction, guess, platform::Time::time(), false});
    });
    platform::SceneEvents::Subscribe<DamageEvent>(*this, [this](const DamageEvent& hit) {
        if (!hit.targetIsPlayer || hit.isExplosion || !hit.attacker) return;
        glm::vec3 direction;
        float distance = 0.0f;
        if (!FromEye(hit.attackerPos, direction, distance)) return;
        // A hit tells the direction but not the range, so the guess is a fixed 25 m.
        Keep(heard, BotHeard{direction, 25.0f, platform::Time::time(), true});
    });
    platform::SceneEvents::Subscribe<ShotLandedEvent>(*this, [this](const ShotLandedEvent& shot) {
        const CameraController* camera = CameraController::Main();
        const glm::vec3 to = shot.point - shot.origin;
        if (!shot.fromPlayer || !camera || glm::length(to) < 1e-3f) return;
        // The aim is read when the event arrives, and the landing direction runs from the shot's
        // own origin.
        Keep(shots, BotShotSeen{camera->AimDirection(), glm::normalize(to), platform::Time::time()});
    });
    platform::SceneEvents::Subscribe<AlarmEvent>(*this, [this](const AlarmEvent& alarm) {
        if (alarm.raised) ++alarmsRaised;
    });
}

// The component is looked up on each call rather than cached, so no reference to an unloaded scene
// is kept here.
BotEars& BotEars::Of() {
    platform::Object* existing = nullptr;
    platform::ForEachObject([&](platform::Object& o) {
        if (!existing && o.name == "BotEars" && o.GetComponent<BotEars>()) existing = &o;
    });
    if (existing) return *existing->GetComponent<BotEars>();
    return platform::Engine::Get().activeScene().CreateObject("BotEars").AddComponent<BotEars>();
}
