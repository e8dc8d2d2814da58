/*
 * Feeds the saved keys, the analytics events, the clock, the player and the tagged objects into
 * one FNV-1a hash. The order of the calls is part of the result: moving, adding or dropping a step
 * changes the digest, and it then no longer matches one taken before.
 */
#include "app/RunDigest.h"

#include "kit/characters/HealthComponent.h"
#include "kit/player/CameraController.h"
#include "kit/player/PlayerAvatar.h"

#include "platform/analytics/Analytics.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/replay/ReplayFile.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

#include <type_traits>
#include <variant>

namespace {

void AddPose(platform::replay::Fnv1a& h, const platform::Object& o) {
    const glm::vec3 p = o.transform().position();
    const glm::quat q = o.transform().rotation();
    for (float v : {p.x, p.y, p.z, q.w, q.x, q.y, q.z}) h.AddValue(v);
}

} // namespace

std::uint64_t RunDigest() {
    platform::replay::Fnv1a h;
    h.Add("saved");
    for (const auto& [key, value] : platform::Prefs::Store().All()) {
        h.Add(key);
        // The type index goes in ahead of the value, so equal bytes held as two different types
        // still change the hash.
        const auto type = static_cast<std::uint8_t>(value.index());
        h.AddValue(type);
        std::visit(
            [&](const auto& v) {
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
                    h.Add(v);
                else
                    h.AddValue(v);
            },
            value);
    }
    h.Add("events");
    for (const std::string& e : platform::Analytics::EventsThisRun()) h.Add(e);
    h.Add("clock");
    h.AddValue(platform::Time::frameCount());
    h.AddValue(platform::Time::timeExact());
    h.Add("player");
    // Without a player only the label "player" is hashed.
    if (const PlayerAvatar* player = PlayerAvatar::instance.get()) {
        AddPose(h, player->object());
        h.AddValue(player->hitPoints);
    }
    // The view adds its whole pose, position as well as rotation, and nothing when there is no
    // main camera.
    if (const CameraController* view = CameraController::Main()) AddPose(h, view->object());
    h.Add("soldiers");
    platform::ForEachObject([&](platform::Object& o) {
        if (!o.CompareTag("NPC")) return;
        h.Add(o.path());
        const std::uint8_t active = o.activeInHierarchy() ? 1 : 0;
        h.AddValue(active);
        AddPose(h, o);
        if (const HealthComponent* health = o.GetComponent<HealthComponent>()) h.AddValue(health->hitPoints);
    });
    return h.value();
}
