#pragma once
// The loading screen of a mission started from the front end: loads "Mission1" in the background
// with its activation held, fills the bar at a fixed 0.2 per second (five seconds from empty)
// whatever the real progress, shows the percentage, and lets the mission in only when the bar is
// full and the load is ready.
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <memory>
#include <string>

class Async_Loading : public platform::Component {
    BL_COMPONENT(Async_Loading)
public:
    static constexpr float kFillPerSecond = 0.1f * 2.0f;
    static constexpr const char* kSceneName = "Mission1";

    platform::Ref<platform::ui::Image> loadingSlider;
    platform::Ref<platform::ui::Text> loadingText;

    void loadButton();

    // "<size=120>N%</size>" for a fill amount, N rounded to the nearest whole percent.
    static std::string PercentText(float fillAmount);
    bool isLoading() const { return loading_; }

private:
    platform::Routine LoadRoutine();
    bool loading_ = false;
};
