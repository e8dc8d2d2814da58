/*
 * Advances a saved counter on each enabling and swaps two panels when it comes to 3.
 */
#include "game/frontend/prefsenabled.h"

#include "game/frontend/FrontendObjects.h"
#include "game/saved/SavedKeys.h"
#include "game/saved/SavedProgress.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Describe.h"

using platform::Prefs;

BL_DEFINE_COMPONENT(prefsenabled, platform::Component)

void prefsenabled::Describe(platform::Describer<prefsenabled>& d) {
    d.Field("unlockedpanel", &prefsenabled::unlockedpanel);
    d.Field("ghunselectionpanel", &prefsenabled::ghunselectionpanel);
}

void prefsenabled::OnEnable() {
    const int count = SavedProgress::AddToInt(SavedKeys::gunsUnLocked, 1);
    if (count == 3) {
        frontend::SetShown(unlockedpanel, true);
        frontend::SetShown(ghunselectionpanel, false);
        // Starting over from 0 makes the next swap take three more enablings; the test above
        // matches 3 alone, not larger counts.
        Prefs::SetInt(SavedKeys::gunsUnLocked, 0);
    }
}
