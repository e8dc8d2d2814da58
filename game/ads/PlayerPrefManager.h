#pragma once
// The ad SDK's no-ads flag (set once the player has bought the removal of ads): the first
// PlayerPrefManager found, on the SDK's kept object. Without one, ads are not removed.
#include "platform/scene/Component.h"

class PlayerPrefManager : public platform::Component {
    BL_COMPONENT(PlayerPrefManager)
public:
    bool adsRemoved = false;

    static PlayerPrefManager* Instance();
    // The flag of the instance; false when there is none.
    static bool IsAdsRemoved();
};
