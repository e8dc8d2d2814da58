/*
 * Turns damage events on the player into fading wedges on a ring around the centre of the view.
 * OnCreate builds or adopts the markers, sizes the hit list to match and subscribes to the events.
 * OnHit only records a hit in a slot; OnUpdate does the drawing from those slots, working out each
 * bearing anew as the view turns. Slot i of `hits_` belongs to marker i throughout, so the two
 * lists must keep the same order.
 */
#include "kit/player/DamageIndicator.h"

#include "kit/KitEvents.h"
#include "kit/player/CameraController.h"
#include "platform/scene/Describe.h"
#include "platform/scene/SceneEvents.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

BL_DEFINE_COMPONENT(DamageIndicator, platform::Component)

void DamageIndicator::Describe(platform::Describer<DamageIndicator>& d) {
    d.Field("radius", &DamageIndicator::radius);
    d.Field("size", &DamageIndicator::size);
    d.Field("showTime", &DamageIndicator::showTime);
    d.Field("markerCount", &DamageIndicator::markerCount);
    d.Field("markers", &DamageIndicator::markers);
}

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// A wedge in a square picture: its tip toward the centre, its wide end out along `bearing`
// (clockwise from up), soft edges.
platform::ui::Sprite MakeWedge(int index) {
    constexpr int n = 64;
    const float bearing = static_cast<float>(index) * 2.0f * kPi / DamageIndicator::kWedgeCount;
    const float sx = std::sin(bearing), sy = -std::cos(bearing); // picture rows run downward
    auto pixels = std::make_shared<platform::ui::SpritePixels>();
    pixels->width = pixels->height = n;
    pixels->rgba.assign(static_cast<std::size_t>(n * n * 4), 0);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float px = (x + 0.5f) / n * 2.0f - 1.0f, py = (y + 0.5f) / n * 2.0f - 1.0f;
            const float along = px * sx + py * sy; // -1 (toward the centre) .. 1 (out)
            const float across = px * -sy + py * sx;
            // The half width is 0.15 at `along` -1, 0.425 at 0 and 0.70 at 1, in units of half the
            // picture's side.
            const float halfWidth = 0.15f + 0.55f * (along + 1.0f) * 0.5f; // wider outward
            const float edge = std::min({halfWidth - std::abs(across), 0.9f - std::abs(along)});
            // Pixels outside the wedge keep the zero fill from above and so stay fully
            // transparent.
            if (edge <= 0.0f) continue;
            std::uint8_t* p = &pixels->rgba[static_cast<std::size_t>((y * n + x) * 4)];
            p[0] = 235;
            p[1] = 30;
            p[2] = 20;
            // The first factor reaches 1 about 0.083 inside the border, which gives the soft rim;
            // the second raises the opacity from the tip to the wide end.
            p[3] = static_cast<std::uint8_t>(std::min(1.0f, edge * 12.0f) * (0.45f + 0.5f * (along + 1.0f) * 0.5f) *
                                             255.0f);
        }
    return platform::ui::Sprite::FromPixels("DamageWedge" + std::to_string(index), pixels);
}

} // namespace

const platform::ui::Sprite& DamageIndicator::Wedge(float bearing) {
    // Built once, on the first call, and kept for the rest of the run, so the returned reference
    // stays valid.
    static const std::array<platform::ui::Sprite, kWedgeCount> wedges = [] {
        std::array<platform::ui::Sprite, kWedgeCount> w;
        for (int i = 0; i < kWedgeCount; ++i) w[i] = MakeWedge(i);
        return w;
    }();
    const float step = 360.0f / kWedgeCount;
    // Rounds to the nearest picture and wraps: -90 gives -4, which becomes 12, the wedge at 270
    // degrees. Both -180 and 180 end at 8.
    int i = static_cast<int>(std::lround(bearing / step)) % kWedgeCount;
    if (i < 0) i += kWedgeCount;
    return wedges[static_cast<std::size_t>(i)];
}

float DamageIndicator::Bearing(glm::vec3 eye, glm::vec3 forward, glm::vec3 point) {
    const glm::vec2 f(forward.x, forward.z), to(point.x - eye.x, point.z - eye.z);
    // Looking straight up or down, or a point right above or below the eye, has no horizontal
    // direction; 0 stands in for it.
    if (glm::length(f) < 1e-5f || glm::length(to) < 1e-5f) return 0.0f;
    // +X is to the right of +Z: clockwise seen from above.
    const float cross = f.y * to.x - f.x * to.y, dot = glm::dot(f, to);
    return glm::degrees(std::atan2(cross, dot));
}

void DamageIndicator::OnCreate() {
    if (markers.empty())
        for (int i = 0; i < markerCount; ++i) {
            platform::Object& m = object().CreateChild("Marker" + std::to_string(i));
            m.AddComponent<platform::ui::RectTransform>().Place({0.5f, 0.5f}, {size, size});
            m.AddComponent<platform::ui::Image>().raycastTarget = false;
            m.SetActive(false);
            markers.push_back(&m);
        }
    // Must follow the creation of the markers, since it takes its size from them.
    hits_.assign(markers.size(), Hit{});
    platform::SceneEvents::Subscribe<DamageEvent>(*this, [this](const DamageEvent& e) { OnHit(e); });
}

void DamageIndicator::OnHit(const DamageEvent& hit) {
    if (!hit.targetIsPlayer || !hit.target || hits_.empty()) return;
    const glm::vec3 from = hit.attacker ? hit.attacker->transform().position() : hit.attackerPos;
    const glm::vec3 own = hit.target->transform().position();
    if (glm::length(glm::vec2(from.x - own.x, from.z - own.z)) < 0.05f) return; // no way to tell where from
    // A hit from an attacker already listed reuses its slot; otherwise the smallest time wins.
    // Unused slots hold -1e9 and go first: with times 5, 3, -1e9, -1e9 the choice is slot 2, as
    // ties keep the lower index.
    std::size_t slot = 0;
    for (std::size_t i = 0; i < hits_.size(); ++i) {
        if (hit.attacker && hits_[i].attacker.get() == hit.attacker.get()) {
            slot = i;
            break;
        }
        if (hits_[i].time < hits_[slot].time) slot = i;
    }
    hits_[slot] = {hit.attacker, from, platform::Time::time()};
}

void DamageIndicator::Show(int marker, float bearing, float alpha) {
    platform::Object* m = markers[static_cast<std::size_t>(marker)].get();
    if (!m) return;
    if (alpha <= 0.0f) {
        if (m->activeSelf()) m->SetActive(false);
        return;
    }
    if (!m->activeSelf()) m->SetActive(true);
    const float r = glm::radians(bearing);
    if (auto* rect = m->GetComponent<platform::ui::RectTransform>())
        rect->SetAnchoredPosition({std::sin(r) * radius, std::cos(r) * radius});
    if (auto* image = m->GetComponent<platform::ui::Image>()) {
        image->sprite = Wedge(bearing);
        image->color = {1.0f, 1.0f, 1.0f, alpha};
    }
}

void DamageIndicator::OnUpdate() {
    const CameraController* camera = CameraController::Main();
    const float now = platform::Time::time();
    for (std::size_t i = 0; i < hits_.size() && i < markers.size(); ++i) {
        Hit& h = hits_[i];
        const float age = now - h.time;
        // An unused slot has a huge age and is hidden here. A `showTime` of 0 also ends here,
        // before the division below.
        if (age < 0.0f || age >= showTime || !camera) {
            Show(static_cast<int>(i), 0.0f, 0.0f);
            continue;
        }
        // Once the attacker is gone, `from` keeps its last known position and the marker goes on
        // pointing there.
        if (const platform::Object* a = h.attacker.get()) h.from = a->transform().position();
        const float bearing = Bearing(camera->EyePosition(), camera->AimDirection(), h.from);
        // With `showTime` 1.6, alpha is 1 up to an age of 0.8, 0.5 at 1.2 and 0 at 1.6.
        Show(static_cast<int>(i), bearing, std::clamp(2.0f * (1.0f - age / showTime), 0.0f, 1.0f));
    }
}
