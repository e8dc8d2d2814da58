/*
 * Each update turns the avatar's hit points into a 0..1 share, which sets both the length and the
 * colour of the bar.
 */
#include "game/hud/HealthGauge.h"

#include "platform/scene/Describe.h"

#include <algorithm>

BL_DEFINE_COMPONENT(HealthGauge, platform::Component)

void HealthGauge::Describe(platform::Describer<HealthGauge>& d) {
    d.Field("avatar", &HealthGauge::avatar);
    d.Field("fill", &HealthGauge::fill);
    d.Field("lowFraction", &HealthGauge::lowFraction);
    d.Field("healthyColor", &HealthGauge::healthyColor);
    d.Field("lowColor", &HealthGauge::lowColor);
}

void HealthGauge::OnUpdate() {
    if (!avatar || !fill) return;
    // The floor of 1 keeps a zero or negative maximum from spoiling the division.
    const float maximum = std::max(avatar->maximumHitPoints, 1.0f);
    const float share = std::clamp(avatar->GetHitPoints() / maximum, 0.0f, 1.0f);
    fill->SetFillAmount(share);
    fill->color = share <= lowFraction ? lowColor : healthyColor;
}
