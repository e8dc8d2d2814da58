#pragma once
// Prefetches the promoted icons into the icon cache, one at a time, after a configuration stage
// has finished. On the scene object "LoadAdIcon", kept across scenes. The walk goes on from where
// the previous one stopped; a failed download ends it.
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

#include <string>

class LoadAdIcon : public platform::Component {
    BL_COMPONENT(LoadAdIcon)
public:
    int iterateicon = 0;
    std::string tempaddpackage;
    std::string url;

    // Fills the cache with the icons shipped with the game (those not cached yet).
    void OnCreate() override;
    // From here on kept across scene loads.
    void OnStart() override;

    void loadAddsicon();

    static constexpr const char* kShippedIconFolder = "ads/icons";

private:
    platform::Routine Temp_atbackend_GetAddPackage();
};
