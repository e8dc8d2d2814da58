#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace platform {

// An on-screen button. Position and size are fractions of the screen height from the top-left
// corner, so the layout keeps its shape on any aspect ratio; negative x counts from the right edge.
struct TouchButton {
    std::string action;
    std::string label;
    glm::vec2 centre{0};
    float radius = 0.06f;
};

// The phone controls: a movement stick (bottom left), a look area (the right half of the screen
// outside buttons) and action buttons. The default layout leaves a band along the right edge,
// kHudBand screen heights wide, to the game's own HUD buttons. Fingers are tracked by id; a finger that starts on a control
// keeps driving it until lifted. Positions are window pixels.
class TouchControls {
public:
    static constexpr float kHudBand = 0.25f;

    TouchControls();

    bool enabled = false;
    glm::vec2 stickCentre{0.22f, 0.78f}; // fractions of the screen height, from the top-left
    float stickRadius = 0.14f;
    std::vector<TouchButton> buttons;

    // Each returns true when the finger belongs to the controls (so it is not a UI pointer).
    bool FingerDown(long long finger, glm::vec2 pixels, glm::vec2 screen);
    bool FingerMove(long long finger, glm::vec2 pixels, glm::vec2 screen);
    bool FingerUp(long long finger);
    void ReleaseAll();

    glm::vec2 Move() const { return move; }          // x right, y forward, length <= 1
    glm::vec2 TakeLookDelta();                       // pixels dragged in the look area since the last call
    const std::set<std::string>& HeldActions() const { return held; }
    bool Owns(long long finger) const { return fingers.count(finger) != 0; }

    // Drawing them (UiPainter::DrawTouchControls) reads the layout in pixels and the stick's knob.
    glm::vec2 ToPixels(glm::vec2 layout, glm::vec2 screen) const;
    const std::optional<glm::vec2>& StickKnob() const { return stickKnob; } // pixels, while held

private:
    enum class Role { Stick, Look, Button };
    struct Finger {
        Role role;
        std::string action;
        glm::vec2 last;
    };
    void UpdateStick(glm::vec2 pixels, glm::vec2 screen);
    void RefreshHeld();

    std::map<long long, Finger> fingers;
    std::set<std::string> held;
    glm::vec2 move{0}, look{0};
    std::optional<glm::vec2> stickKnob; // pixels, while a finger is on the stick
};

} // namespace platform
