/*
 * Draws coloured markers over the picture to show where each AI stands, looks and aims. A
 * component registers one overlay callback and flips a global switch on a key press. On each draw
 * the callback turns every chosen AI into world-space shapes, then projects them to the screen.
 */
#include "game/ai/AiDebugDraw.h"

#include "game/ai/AI.h"
#include "platform/input/InputState.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Painter2D.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Describe.h"
#include "platform/scene/Scene.h"

#include <glm/geometric.hpp>

#include <cmath>

BL_DEFINE_COMPONENT(AiDebugDraw, platform::Component)

void AiDebugDraw::Describe(platform::Describer<AiDebugDraw>&) {}

void AiDebugDraw::OnCreate() { overlay_ = platform::RenderSystem::Get().AddOverlay(40, &AiDebugDraw::DrawAll); }

// A negative overlay_ means nothing is registered, so a repeated call does nothing.
void AiDebugDraw::OnDestroy() {
    if (overlay_ >= 0) platform::RenderSystem::Get().RemoveOverlay(overlay_);
    overlay_ = -1;
}

void AiDebugDraw::OnUpdate() {
    // The switch belongs to the AI class, so one press affects all of them.
    if (platform::InputState::Main().WasPressed(kToggleAction)) AI::SetShowAllDebug(!AI::ShowAllDebug());
}

std::vector<AiDebugDraw::Shape> AiDebugDraw::ShapesOf(const AI& ai) {
    std::vector<Shape> out;
    const platform::Transform& t = ai.transform();
    const glm::vec3 pos = t.position(), up = t.up(), eye = pos + up * ai.eyeHeight;
    auto sphere = [&](glm::vec3 at, float r, float g, float b) { out.push_back({Shape::Sphere, at, at, r, g, b}); };
    auto line = [&](glm::vec3 from, glm::vec3 to, float r, float g, float b) {
        out.push_back({Shape::Line, from, to, r, g, b});
    };
    sphere(pos, 1, 1, 0);
    sphere(pos + glm::vec3(0.0f, ai.eyeHeight, 0.0f), 1, 0, 0);
    const glm::vec3 seen = ai.lastVisibleTargetPosition;
    // An obstacle between the eye and the last seen position turns the line and its end marker
    // red; a free line is green.
    const bool blocked = platform::Physics::Linecast(eye, seen);
    line(eye, seen, blocked ? 1.0f : 0.0f, blocked ? 0.0f : 1.0f, 0);
    sphere(seen, blocked ? 1.0f : 0.0f, blocked ? 0.0f : 1.0f, 0);
    if (const platform::Object* target = ai.target.get())
        line(eye, target->transform().position() + up * ai.targetEyeHeight, 1, 1, 0);
    sphere(pos + t.forward() * 0.6f + up * ai.eyeHeight, 0, 1, 0);
    const auto* nav = ai.GetComponent<platform::NavMeshAgent>();
    // Without an agent the radius is 0 and both blue shoulder markers fall on the eye.
    const float radius = nav ? nav->radius : 0.0f;
    const glm::vec3 left = -t.right();
    sphere(eye + left * radius, 0, 0, 1);
    sphere(eye - left * radius, 0, 0, 1);
    return out;
}

void AiDebugDraw::DrawAll(platform::Painter2D& painter) {
    const platform::Camera* camera = platform::Camera::main();
    if (!camera) return;
    const bool all = AI::ShowAllDebug();
    for (const AI* ai : platform::FindObjectsOfType<AI>()) {
        // With the global switch off, an AI can still ask for its own markers.
        if (!all && !ai->drawDebugGizmos) continue;
        for (const Shape& s : ShapesOf(*ai)) {
            const platform::Color c(s.r, s.g, s.bl, 0.9f);
            const glm::vec3 a = camera->WorldToScreenPoint(s.a);
            if (s.kind == Shape::Sphere) {
                // The z value is depth. A point at or behind the camera has no usable screen
                // position.
                if (a.z <= 0.05f) continue;
                // A world sphere of radius 0.2 seen from z units away.
                const glm::vec3 edge = camera->WorldToScreenPoint(s.a + camera->transform().right() * 0.2f);
                // The projected radius shrinks with distance, and two pixels is the floor that
                // keeps far markers visible.
                const float r = std::max(2.0f, glm::length(glm::vec2(edge) - glm::vec2(a)));
                painter.StrokeCircle({a.x, a.y}, r, c, 2.0f);
            } else {
                const glm::vec3 b = camera->WorldToScreenPoint(s.b);
                // A line is not clipped: one end too close or behind drops it whole.
                if (a.z <= 0.05f || b.z <= 0.05f) continue;
                painter.Line({a.x, a.y}, {b.x, b.y}, c, 2.0f);
            }
        }
    }
}
