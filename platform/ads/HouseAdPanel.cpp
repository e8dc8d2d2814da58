/*
 * Registers the panel's field and its two operations under the names that button bindings use;
 * with an empty packageId, Open does nothing.
 */
#include "platform/ads/internal/HouseAdPanel.h"

#include "platform/app/App.h"
#include "platform/scene/Describe.h"

namespace platform {

BL_DEFINE_COMPONENT(HouseAdPanel, Component)

void HouseAdPanel::Describe(Describer<HouseAdPanel>& d) {
    d.Field("packageId", &HouseAdPanel::packageId);
    d.Op("Open", &HouseAdPanel::Open);
    d.Op("Close", &HouseAdPanel::Close);
}

void HouseAdPanel::Open() {
    if (!packageId.empty()) App::OpenUrl("market://details?id=" + packageId);
}

void HouseAdPanel::Close() { object().SetActive(false); }

}  // namespace platform
