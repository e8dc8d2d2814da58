/*
 * Places, turns and scales a marker at the screen edge towards a target. Enabled instances
 * register in a shared list, and in OnUpdate each asks Leading whether it is the one to show.
 * Hiding is done by a scale of zero, so a hidden arrow goes on updating and can return by itself.
 */
#include "game/hazards/ArrowTest.h"

#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/Describe.h"
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <vector>

BL_DEFINE_COMPONENT(ArrowTest, platform::Component)

namespace {
std::vector<ArrowTest*>& Enabled() {
    static std::vector<ArrowTest*> arrows;
    return arrows;
}
} // namespace

void ArrowTest::Describe(platform::Describer<ArrowTest>& d) {
    d.Field("goTarget", &ArrowTest::goTarget);
    d.Field("renderer", &ArrowTest::renderer);
}

void ArrowTest::OnStart() {
    if (!goTarget) {
        platform::Log::Error("ArrowTest '" + object().name + "': no target to point at; the arrow stays put");
        inert_ = true;
    }
}

void ArrowTest::OnEnable() { Enabled().push_back(this); }

void ArrowTest::OnDisable() { std::erase(Enabled(), this); }

// Erasing an absent entry does nothing, so this may follow OnDisable; it keeps a destroyed arrow's
// pointer out of the list.
void ArrowTest::OnDestroy() { std::erase(Enabled(), this); }

const ArrowTest* ArrowTest::Leading(glm::vec3 from) {
    const ArrowTest* best = nullptr;
    float bestDistance = 0.0f;
    for (const ArrowTest* a : Enabled()) {
        const platform::Object* t = a->goTarget.get();
        if (a->inert_ || !t || !t->activeInHierarchy()) continue;
        const float d = glm::distance(from, t->transform().position());
        // The strict comparison keeps the arrow enabled earlier when two targets are equally far,
        // so one arrow leads.
        if (!best || d < bestDistance) best = a, bestDistance = d;
    }
    return best;
}

void ArrowTest::Show(bool shown, float distance) {
    const platform::Camera* camera = platform::Camera::main();
    // Half the view's height at this distance. With a 60 degree field of view and a distance of
    // 0.31 it is about 0.179, which gives a scale of about 0.93.
    const float halfHeight = distance * std::tan(camera->fieldOfView * 0.5f / kRadToDeg);
    const float scale = shown ? kScreenLength * 2.0f * halfHeight / kModelLength : 0.0f;
    transform().SetLocalScale(glm::vec3(scale));
}

void ArrowTest::OnUpdate() {
    const platform::Object* target = goTarget.get();
    const platform::Camera* camera = platform::Camera::main();
    if (inert_ || !target || !camera) return;
    const float distance = camera->nearClipPlane + kBeyondNearPlane;
    if (Leading(camera->transform().position()) != this) {
        Show(false, distance);
        return;
    }
    const glm::vec3 v = camera->WorldToViewportPoint(target->transform().position());
    const bool onScreen = v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f;
    if (v.z < camera->nearClipPlane) return;
    Show(!onScreen, distance);
    if (onScreen) return;
    // With x as the first argument the angle is zero straight up and grows clockwise: a target to
    // the right gives 90 degrees, a roll of -90 and a viewport x of 0.93.
    const float a = std::atan2(v.x - 0.5f, v.y - 0.5f);
    const float r = 0.5f - kEdgeInset;
    transform().SetLocalEulerAngles({0.0f, 0.0f, -a * kRadToDeg});
    transform().SetPosition(camera->ViewportToWorldPoint({0.5f + r * std::sin(a), 0.5f + r * std::cos(a), distance}));
}
