#pragma once
// Base of everything a canvas draws (images, texts): a colour and whether it catches the pointer.
// The component's enabled flag decides whether it is drawn; a disabled graphic catches nothing.
#include "platform/scene/Component.h"

#include <glm/vec4.hpp>

namespace platform::ui {

class Graphic : public Component {
    BL_COMPONENT(Graphic)
public:
    glm::vec4 color{1.0f}; // RGBA 0..1
    // Catches pointer presses (and so hides what lies below it from them).
    bool raycastTarget = true;
};

} // namespace platform::ui
