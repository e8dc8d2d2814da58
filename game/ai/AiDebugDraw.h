#pragma once
// The agents' debug drawing over the 3D view: for each agent with `drawDebugGizmos` (or every
// agent while the all-agents switch is on: F3 in the window, `--ai-debug`, `ai-debug on`), a yellow
// sphere at its position and a red one at its eye height, a line from the eye to the last seen
// aim point (red when something lies between, green when the line is free) with a sphere of that
// colour there, a yellow line to the current target, a green sphere ahead of the eyes and blue ones
// on both sides at the navigation agent's radius. Lives on one scene object; draws through the
// renderer's 2D overlay, under the UI (panels and the HUD cover it), with a legend of its colours
// in the top-left corner while anything is drawn.
#include "platform/scene/Component.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <span>
#include <vector>

class AI;
namespace platform {
class Camera;
class Painter2D;
struct Color;
}  // namespace platform

class AiDebugDraw : public platform::Component {
    BL_COMPONENT(AiDebugDraw)
public:
    static constexpr const char* kToggleAction = "ai debug";

    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;

    // One primitive of an agent's drawing, in world space.
    struct Shape {
        enum Kind { Sphere, Line } kind = Sphere;
        glm::vec3 a{0.0f}, b{0.0f};
        float r = 0, g = 0, bl = 0;  // colour
    };
    // What an agent's drawing is made of now (also for tests).
    static std::vector<Shape> ShapesOf(const AI& ai);
    static void DrawAll(platform::Painter2D& painter);

    // Overlay order: below the UI's (0), so every canvas draws over the soldiers' drawing.
    static constexpr int kOverlayOrder = -10;
    // One line of the legend: a shape of this kind and colour, and what it shows.
    struct LegendEntry {
        Shape::Kind kind;
        float r, g, b;
        const char* meaning;
    };
    static std::span<const LegendEntry> Legend();
    // Where the legend goes on a screen of this size, in pixels from the top-left.
    static glm::vec2 LegendOrigin(glm::vec2 screen);
    static glm::vec2 LegendSize(glm::vec2 screen);

private:
    int overlay_ = -1;
};
