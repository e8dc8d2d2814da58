#pragma once
// Hides the listed objects while this component is enabled (and when it goes), shows them again
// when it is disabled.
#include "platform/scene/Component.h"

#include <vector>

class BannerOff : public platform::Component {
    BL_COMPONENT(BannerOff)
public:
    std::vector<platform::Ref<platform::Object>> bannerad;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetAll(bool active);
};
