/*
 * Each late update advances one yaw angle and writes it to the stand, then matches the camera's
 * enabled state to the rectangle's visibility and, while shown, refits its viewport to the
 * rectangle's current pixels. ShowActiveGun stands apart from that loop and has GunSelection
 * select the index it already holds.
 */
#include "game/frontend/GunTurntable.h"

#include "game/frontend/GunSelection.h"
#include "platform/scene/Describe.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

BL_DEFINE_COMPONENT(GunTurntable, platform::Component)

void GunTurntable::Describe(platform::Describer<GunTurntable>& d) {
    d.Field("stand", &GunTurntable::stand);
    d.Field("viewCamera", &GunTurntable::viewCamera);
    d.Field("viewRect", &GunTurntable::viewRect);
    d.Field("degreesPerSecond", &GunTurntable::degreesPerSecond);
    d.Op("ShowActiveGun", &GunTurntable::ShowActiveGun);
}

glm::vec4 GunTurntable::ViewportOf(float x, float y, float width, float height, glm::vec2 screen) {
    if (screen.x <= 0.0f || screen.y <= 0.0f) return {0, 0, 0, 0};
    // On a 1920x1080 screen, x 480, y 108, width 960 and height 540 give {0.25, 0.4, 0.5, 0.5};
    // the bottom edge, 648 pixels down, is 0.4 from the bottom.
    return {x / screen.x, 1.0f - (y + height) / screen.y, width / screen.x, height / screen.y};
}

void GunTurntable::OnLateUpdate() {
    // Wrapping keeps the angle small: 350 plus a 15 degree step becomes 5.
    yaw_ = std::fmod(yaw_ + degreesPerSecond * platform::Time::unscaledDeltaTime(), 360.0f);
    if (stand) stand->transform().SetLocalEulerAngles({0.0f, yaw_, 0.0f});
    if (!viewCamera) return;
    const bool shown = viewRect && viewRect->object().activeInHierarchy();
    if (viewCamera->enabled() != shown) viewCamera->SetEnabled(shown);
    if (!shown) return;
    const platform::ui::UiRect r = viewRect->screenRect();
    viewCamera->rect = ViewportOf(r.x, r.y, r.width, r.height, platform::ui::Canvas::screenSize());
}

void GunTurntable::ShowActiveGun() {
    GunSelection* shop = GunSelection::instance.get();
    if (!shop || shop->GunList.empty()) return;
    // Clamping needs last >= 0, hence the empty check above.
    const int last = static_cast<int>(shop->GunList.size()) - 1;
    shop->SelectGun(std::clamp(GunSelection::activeObjectIdx, 0, last));
}
