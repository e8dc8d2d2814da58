#include "game/ads/RateUS.h"

#include "game/ads/VoltaroAds.h"
#include "platform/core/Log.h"
#include "platform/scene/Describe.h"

BL_DEFINE_COMPONENT(RateUS, platform::Component)

void RateUS::Describe(platform::Describer<RateUS>& d) { d.Field("RateUSButton", &RateUS::RateUSButton); }

void RateUS::OnStart() {
    RateUSButton = GetComponent<platform::ui::Button>();
    platform::ui::Button* button = RateUSButton.get();
    if (!button) {
        platform::Log::Warning("RateUS on '" + object().name + "' has no button");
        return;
    }
    // The manager is looked up at click time: it may be replaced between scenes.
    button->onClick.AddListener([] {
        if (VoltaroAds* ads = VoltaroAds::Instance()) ads->RateUs();
    });
}
