/*
 * Draws what the agents sense as circles and lines over the 3D view. The component registers
 * DrawAll as an overlay callback while it exists, and its update only flips the switch shared by
 * all agents. On each draw, DrawAll asks ShapesOf for an agent's world-space shapes, projects them
 * through the main camera and paints them. The legend follows once at the end, and its colours are
 * listed separately from those in ShapesOf, so the two must be changed together.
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
#include "platform/window/Screen.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

BL_DEFINE_COMPONENT(AiDebugDraw, platform::Component)

void AiDebugDraw::Describe(platform::Describer<AiDebugDraw>&) {}

void AiDebugDraw::OnCreate() {
    overlay_ = platform::RenderSystem::Get().AddOverlay(kOverlayOrder, &AiDebugDraw::DrawAll);
}

void AiDebugDraw::OnDestroy() {
    // -1 means no overlay is held, so a component that never registered one removes nothing.
    if (overlay_ >= 0) platform::RenderSystem::Get().RemoveOverlay(overlay_);
    overlay_ = -1;
}

void AiDebugDraw::OnUpdate() {
    if (platform::InputState::Main().WasPressed(kToggleAction)) AI::SetShowAllDebug(!AI::ShowAllDebug());
}

// Builds the shapes from the agent's present state without changing it. Nothing is projected here,
// so the result does not depend on a camera.
std::vector<AiDebugDraw::Shape> AiDebugDraw::ShapesOf(const AI& ai) {
    std::vector<Shape> out;
    const platform::Transform& t = ai.transform();
    const glm::vec3 pos = t.position(), up = t.up(), eye = pos + up * ai.eyeHeight;
    auto sphere = [&](glm::vec3 at, float r, float g, float b) { out.push_back({Shape::Sphere, at, at, r, g, b}); };
    auto line = [&](glm::vec3 from, glm::vec3 to, float r, float g, float b) {
        out.push_back({Shape::Line, from, to, r, g, b});
    };
    sphere(pos, 1, 1, 0);
    // Raised along world y, while `eye` follows the agent's own up axis; the two points coincide
    // only while the agent is upright.
    sphere(pos + glm::vec3(0.0f, ai.eyeHeight, 0.0f), 1, 0, 0);
    const glm::vec3 seen = ai.lastVisibleTargetPosition;
    // One cast decides the colour of both the line and the sphere at its end, so they cannot
    // disagree.
    const bool blocked = platform::Physics::Linecast(eye, seen);
    line(eye, seen, blocked ? 1.0f : 0.0f, blocked ? 0.0f : 1.0f, 0);
    sphere(seen, blocked ? 1.0f : 0.0f, blocked ? 0.0f : 1.0f, 0);
    if (const platform::Object* target = ai.target.get())
        line(eye, target->transform().position() + up * ai.targetEyeHeight, 1, 1, 0);
    sphere(pos + t.forward() * 0.6f + up * ai.eyeHeight, 0, 1, 0);
    const auto* nav = ai.GetComponent<platform::NavMeshAgent>();
    // Without a navigation agent the radius is 0 and both blue spheres fall on the eye.
    const float radius = nav ? nav->radius : 0.0f;
    const glm::vec3 left = -t.right();
    sphere(eye + left * radius, 0, 0, 1);
    sphere(eye - left * radius, 0, 0, 1);
    return out;
}

std::span<const AiDebugDraw::LegendEntry> AiDebugDraw::Legend() {
    // Static storage keeps the entries alive after the return, which the returned span relies on.
    // Yellow appears twice, and the shape kind tells the two apart.
    static constexpr LegendEntry entries[] = {
        {Shape::Sphere, 1, 1, 0, "where the soldier stands"},
        {Shape::Sphere, 1, 0, 0, "its eyes"},
        {Shape::Sphere, 0, 1, 0, "the way it faces"},
        {Shape::Sphere, 0, 0, 1, "its width, either side"},
        {Shape::Line, 0, 1, 0, "clear sight to where it last saw its target"},
        {Shape::Line, 1, 0, 0, "that place, out of its sight"},
        {Shape::Line, 1, 1, 0, "the target it has now"},
    };
    return entries;
}

namespace {
// The legend is laid out for a 720-pixel-high screen and scales with the screen's height.
constexpr float kLegendRow = 22, kLegendWidth = 380, kLegendPad = 8, kLegendTitle = 24;
// A height of 1440 gives 2. The floor of 1 pixel keeps the scale above zero for a window without
// height.
float LegendScale(glm::vec2 screen) { return std::max(screen.y, 1.0f) / 720.0f; }
} // namespace

// Top-left, under the HUD's kill counter and health bar.
glm::vec2 AiDebugDraw::LegendOrigin(glm::vec2 screen) { return glm::vec2(16, 118) * LegendScale(screen); }

// The height follows the number of entries: seven rows give 24 + 7 * 22 + 2 * 8 = 194, so the box
// is 380 by 194 at a screen height of 720 and twice that at 1440.
glm::vec2 AiDebugDraw::LegendSize(glm::vec2 screen) {
    const float rows = static_cast<float>(Legend().size());
    return glm::vec2(kLegendWidth, kLegendTitle + rows * kLegendRow + 2 * kLegendPad) * LegendScale(screen);
}

namespace {
void DrawLegend(platform::Painter2D& painter, glm::vec2 screen) {
    const float k = LegendScale(screen);
    const glm::vec2 at = AiDebugDraw::LegendOrigin(screen), size = AiDebugDraw::LegendSize(screen);
    painter.FillRect({at.x, at.y, size.x, size.y}, platform::Color(0.04f, 0.05f, 0.06f, 0.72f), 4 * k);
    platform::TextStyle text;
    text.size = 15 * k;
    text.wrap = false;
    text.richText = false;
    text.anchor = platform::TextAnchor::MiddleLeft;
    platform::TextStyle title = text;
    title.bold = true;
    title.color = platform::Color(0.95f, 0.78f, 0.35f);
    const float x = at.x + kLegendPad * k;
    float y = at.y + kLegendPad * k;
    painter.DrawText({x, y, size.x, kLegendTitle * k}, "SOLDIERS' SENSES (F3)", title);
    y += kLegendTitle * k;
    for (const AiDebugDraw::LegendEntry& e : AiDebugDraw::Legend()) {
        const platform::Color c(e.r, e.g, e.b, 0.9f);
        // Centre of the sample, 14 units in. A line sample reaches 12 to either side, from 2 to
        // 26, and so stays clear of the text at 36.
        const glm::vec2 mid(x + 14 * k, y + kLegendRow * k * 0.5f);
        if (e.kind == AiDebugDraw::Shape::Sphere)
            painter.StrokeCircle(mid, 6 * k, c, 2 * k);
        else
            painter.Line(mid - glm::vec2(12 * k, 0), mid + glm::vec2(12 * k, 0), c, 2 * k);
        // The 44 is the text's indent of 36 plus the padding of 8 already in `x`, so the text area
        // ends exactly at the box's right edge.
        painter.DrawText({x + 36 * k, y, size.x - 44 * k, kLegendRow * k}, e.meaning, text);
        y += kLegendRow * k;
    }
}
} // namespace

void AiDebugDraw::DrawAll(platform::Painter2D& painter) {
    const platform::Camera* camera = platform::Camera::main();
    if (!camera) return;
    const bool all = AI::ShowAllDebug();
    bool drawn = false;
    for (const AI* ai : platform::FindObjectsOfType<AI>()) {
        if (!all && !ai->drawDebugGizmos) continue;
        // Set before any depth test, so the legend shows even when all of the agent's shapes are
        // behind the camera.
        drawn = true;
        for (const Shape& s : ShapesOf(*ai)) {
            const platform::Color c(s.r, s.g, s.bl, 0.9f);
            const glm::vec3 a = camera->WorldToScreenPoint(s.a);
            if (s.kind == Shape::Sphere) {
                // Points behind the camera, or almost at it, have no usable screen position.
                if (a.z <= 0.05f) continue;
                // A world sphere of radius 0.2 seen from z units away.
                const glm::vec3 edge = camera->WorldToScreenPoint(s.a + camera->transform().right() * 0.2f);
                // The offset runs along the camera's right axis, so the edge lies at the same
                // depth as the centre. A far sphere that projects to 1 pixel is still drawn with a
                // radius of 2.
                const float r = std::max(2.0f, glm::length(glm::vec2(edge) - glm::vec2(a)));
                painter.StrokeCircle({a.x, a.y}, r, c, 2.0f);
            } else {
                const glm::vec3 b = camera->WorldToScreenPoint(s.b);
                // A line with either end too near or behind is dropped whole, not clipped.
                if (a.z <= 0.05f || b.z <= 0.05f) continue;
                painter.Line({a.x, a.y}, {b.x, b.y}, c, 2.0f);
            }
        }
    }
    if (drawn) DrawLegend(painter, glm::vec2(platform::Screen::width(), platform::Screen::height()));
}
