#include "game/ads/MoreGames.h"

#include "game/ads/VoltaroAds.h"
#include "platform/core/Log.h"
#include "platform/scene/Describe.h"

BL_DEFINE_COMPONENT(MoreGames, platform::Component)

void MoreGames::Describe(platform::Describer<MoreGames>& d) { d.Field("MoreAppsButton", &MoreGames::MoreAppsButton); }

void MoreGames::OnStart() {
    MoreAppsButton = GetComponent<platform::ui::Button>();
    platform::ui::Button* button = MoreAppsButton.get();
    if (!button) {
        platform::Log::Warning("MoreGames on '" + object().name + "' has no button");
        return;
    }
    // The manager is looked up at click time: it may be replaced between scenes.
    button->onClick.AddListener([] {
        if (VoltaroAds* ads = VoltaroAds::Instance()) ads->MoreApps();
    });
}
