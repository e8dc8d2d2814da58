#pragma once
// The front end's look: a dark military palette, framed cards, buttons in three weights, stat bars,
// and icons and pictures drawn in code (no image files). Sizes are canvas units of the 1280 x 720
// reference screen; everything is placed by anchor so layouts hold from 4:3 to ultrawide.
#include "platform/scene/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <string>

namespace menuui {

namespace palette {
inline constexpr glm::vec4 kPanel{0.055f, 0.065f, 0.06f, 0.92f};
inline constexpr glm::vec4 kPanelLight{0.11f, 0.125f, 0.115f, 0.95f};
inline constexpr glm::vec4 kShade{0.0f, 0.0f, 0.0f, 0.72f};
inline constexpr glm::vec4 kAccent{0.86f, 0.64f, 0.22f, 1.0f}; // brass
inline constexpr glm::vec4 kOlive{0.40f, 0.46f, 0.27f, 1.0f};
inline constexpr glm::vec4 kText{0.93f, 0.93f, 0.87f, 1.0f};
inline constexpr glm::vec4 kMuted{0.62f, 0.64f, 0.57f, 1.0f};
inline constexpr glm::vec4 kDarkText{0.07f, 0.07f, 0.05f, 1.0f};
inline constexpr glm::vec4 kDanger{0.78f, 0.20f, 0.16f, 1.0f};
inline constexpr glm::vec4 kGood{0.36f, 0.72f, 0.34f, 1.0f};
} // namespace palette

enum class Weight { Primary, Secondary, Quiet };
enum class Icon {
    Lock, ArrowLeft, ArrowRight, Coin, Gear, Person, Trophy, Power, Star, Crosshair, Play, Home,
    Pause, Clock, MedCross, Grenade, Scope, Skull, Heart
};
enum class Scenery { Desert, City, Arabic, Ship, Mountain, Jungle, Arctic };

// A picture made once per kind and shared.
platform::ui::Sprite IconSprite(Icon icon);
platform::ui::Sprite ScenerySprite(Scenery scenery);
// A vertical fade from `top` to `bottom` alpha of black, for legibility over the 3D background.
platform::ui::Sprite ShadeSprite(bool horizontal);
// A table row's background: grey at kRowTone, fading a little to the right. The image's colour
// tints it, so a colour of 1 / kRowTone gives a palette tone back and a pure hue stays dark.
inline constexpr float kRowTone = 0.32f;
platform::ui::Sprite RowSprite();

// A rectangle with a background colour, pinned at `anchor` (size 0: stretched over the parent).
platform::Object& Box(platform::Object& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size,
                      glm::vec2 position, glm::vec4 color, bool active = true);
// A framed card: background, a brass line along its top edge and small corner ticks.
platform::Object& Card(platform::Object& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size,
                       glm::vec2 position = {0, 0}, glm::vec4 color = palette::kPanel, bool active = true);
// A full-screen layer that blocks the pointer (dialogs), with a dark veil.
platform::Object& Veil(platform::Object& parent, const std::string& name, bool active = false);
platform::ui::Text& Caption(platform::Object& parent, const std::string& name, const std::string& text,
                            glm::vec2 anchor, glm::vec2 size, glm::vec2 position, int fontSize,
                            platform::ui::TextAnchor align = platform::ui::TextAnchor::MiddleLeft,
                            glm::vec4 color = palette::kText, bool bold = false);
// A button: child "Label" (text), optional child "Icon". Bind with uibuild::Bind.
platform::Object& Action(platform::Object& parent, const std::string& name, const std::string& label, glm::vec2 anchor,
                         glm::vec2 size, glm::vec2 position, Weight weight = Weight::Secondary, int fontSize = 22);
// Gives an existing button (uibuild::Button) the colours of `weight` and a bold label.
void StyleAction(platform::Object& button, Weight weight);
platform::Object& IconAction(platform::Object& parent, const std::string& name, Icon icon, glm::vec2 anchor,
                             glm::vec2 size, glm::vec2 position, Weight weight = Weight::Quiet);
platform::ui::Image& IconImage(platform::Object& parent, const std::string& name, Icon icon, glm::vec2 anchor,
                               glm::vec2 size, glm::vec2 position, glm::vec4 color = palette::kText);
// A labelled bar filled to value / 100: children "Label", "Track", "Track/Fill", "Value".
platform::Object& StatBar(platform::Object& parent, const std::string& name, const std::string& label, int value,
                          const std::string& valueText, glm::vec2 position, float width);
// Four thin lines around a rectangle (selection frames).
platform::Object& Outline(platform::Object& parent, const std::string& name, glm::vec4 color, float thickness,
                          bool active = true);

} // namespace menuui
