/*
 * Each late update places the camera over the player and fits its viewport to the HUD rectangle.
 * The camera is switched off while the player or rectangle is missing or the rectangle is
 * inactive.
 */
#include "game/hud/MinimapView.h"

#include "game/frontend/GunTurntable.h"
#include "platform/scene/Describe.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"

BL_DEFINE_COMPONENT(MinimapView, platform::Component)

void MinimapView::Describe(platform::Describer<MinimapView>& d) {
    d.Field("player", &MinimapView::player);
    d.Field("viewCamera", &MinimapView::viewCamera);
    d.Field("viewRect", &MinimapView::viewRect);
    d.Field("height", &MinimapView::height);
}

void MinimapView::OnLateUpdate() {
    if (!viewCamera) return;
    const bool shown = player && viewRect && viewRect->object().activeInHierarchy();
    if (viewCamera->enabled() != shown) viewCamera->SetEnabled(shown);
    if (!shown) return;
    platform::Transform& eye = viewCamera->object().transform();
    eye.SetPosition(player->transform().position() + glm::vec3(0.0f, height, 0.0f));
    // A pitch of 90 looks straight down; only the player's yaw is copied, so leaning never tilts
    // the map.
    eye.SetEulerAngles({90.0f, player->transform().eulerAngles().y, 0.0f});
    const platform::ui::UiRect r = viewRect->screenRect();
    // Worked out again each time, so a moved rectangle or resized screen is followed.
    viewCamera->rect = GunTurntable::ViewportOf(r.x, r.y, r.width, r.height, platform::ui::Canvas::screenSize());
}
