/*
 * Registers the component and describes its colour and pointer flag under the names used in data.
 */
#include "platform/ui/Graphic.h"

#include "platform/scene/Describe.h"

namespace platform::ui {

BL_DEFINE_COMPONENT(Graphic, platform::Component)

void Graphic::Describe(Describer<Graphic>& d) {
    d.Field("color", &Graphic::color);
    d.Field("raycastTarget", &Graphic::raycastTarget);
}

} // namespace platform::ui
