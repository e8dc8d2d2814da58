#pragma once
// The mission HUD in the menu's look (content/ui/MenuWidgets): dark framed plates with brass
// accents, icons drawn in code, and the touch-only controls kept out of sight on the desktop.
// Sizes are canvas units of the 1280 x 720 reference screen.
#include "content/ui/MenuWidgets.h"
#include "platform/scene/Object.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <string>

namespace hudui {

// A HUD plate: the menu's card, a shade lighter so it reads over a bright sky.
platform::Object& Plate(platform::Object& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size,
                        glm::vec2 position, bool active = true);
// A small brass disc behind a count (place the count's label over it).
platform::Object& Badge(platform::Object& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                        float size = 24.0f);
// A horizontal bar: child "Fill" (a filled image, left to right) over a dim track.
platform::ui::Image& Gauge(platform::Object& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size,
                           glm::vec2 position, glm::vec4 colour);

// True with the on-screen phone controls: `--touch-controls`, or a touch screen was found.
bool TouchControlsShown();
// Hides the drawing of a touch-only control (its pictures, texts and pointer catching) while the
// object itself stays as it is, so activity and scripts that switch it keep working.
void HideDrawing(platform::Object& control);

// Brings widgets other builders made in the plain look (flat blue-grey boxes, default buttons)
// onto the HUD's palette: buttons take the secondary weight, flat panels the plate colour.
void RestyleFlatWidgets(platform::Object& root);

} // namespace hudui
