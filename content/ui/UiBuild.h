#pragma once
// Small builders for the scenes' UI: canvases, panels, labels and buttons placed by anchor.
// Positions and sizes are canvas units of a 1280 x 720 reference screen.
#include "platform/scene/Object.h"
#include "platform/scene/Value.h"
#include "platform/ui/Text.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <string>

namespace uibuild {

platform::Object& Canvas(platform::Object& root);
// A rectangle pinned at `anchor` of its parent; `size` 0 stretches it over the parent.
platform::Object& Panel(platform::Object& parent, const std::string& name, glm::vec2 anchor = {0.5f, 0.5f},
                        glm::vec2 size = {0.0f, 0.0f}, glm::vec2 position = {0.0f, 0.0f},
                        glm::vec4 color = {0.0f, 0.0f, 0.0f, 0.0f}, bool active = true);
platform::Ref<platform::ui::Text> Label(platform::Object& parent, const std::string& name, const std::string& text,
                                        glm::vec2 anchor, glm::vec2 size, glm::vec2 position = {0.0f, 0.0f},
                                        int fontSize = 24);
// A button with a label child "Label"; bind it with Bind().
platform::Object& Button(platform::Object& parent, const std::string& name, const std::string& label,
                         glm::vec2 anchor, glm::vec2 size, glm::vec2 position = {0.0f, 0.0f});
// Adds a click binding to the described operation `op` of `target`.
void Bind(platform::Object& button, platform::Component& target, const std::string& op,
          platform::ValueList args = {});

}  // namespace uibuild
