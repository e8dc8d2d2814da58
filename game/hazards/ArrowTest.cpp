#include "game/hazards/ArrowTest.h"

#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/Describe.h"
#include "platform/ui/Image.h"

#include <cmath>

BL_DEFINE_COMPONENT(ArrowTest, platform::Component)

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

void ArrowTest::OnUpdate() {
    const platform::Object* target = goTarget.get();
    const platform::Camera* camera = platform::Camera::main();
    if (inert_ || !target || !camera) return;
    const glm::vec3 v = camera->WorldToViewportPoint(target->transform().position());
    const bool onScreen = v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f;
    if (v.z < camera->nearClipPlane || onScreen) return;
    const float a = std::atan2(v.x - 0.5f, v.y - 0.5f);
    transform().SetLocalEulerAngles({0.0f, 0.0f, -a * kRadToDeg});
    transform().SetPosition(camera->ViewportToWorldPoint(
        {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a), camera->nearClipPlane + kBeyondNearPlane}));
}
