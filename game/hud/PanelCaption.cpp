/*
 * Copies the panel's active state to the text's enabled flag on each late update; a missing panel
 * counts as closed.
 */
#include "game/hud/PanelCaption.h"

#include "platform/scene/Describe.h"

BL_DEFINE_COMPONENT(PanelCaption, platform::Component)

void PanelCaption::Describe(platform::Describer<PanelCaption>& d) {
    d.Field("panel", &PanelCaption::panel);
    d.Field("text", &PanelCaption::text);
}

void PanelCaption::OnLateUpdate() {
    if (!text) return;
    const bool open = panel && panel->activeInHierarchy();
    if (text->enabled() != open) text->SetEnabled(open);
}
