#pragma once
// One shown house ad (banner, interstitial or icon ad): its buttons open the app's store page or
// close the panel.
#include "platform/scene/Component.h"

#include <string>

namespace platform {

class HouseAdPanel : public Component {
    BL_COMPONENT(HouseAdPanel)
public:
    std::string packageId; // the advertised app

    // Opens "market://details?id=" + packageId through the URL policy.
    void Open();
    // Switches the panel off.
    void Close();
};

} // namespace platform
