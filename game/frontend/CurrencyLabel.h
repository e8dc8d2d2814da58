#pragma once
// Keeps a text label on the saved currency ("TotalEarning"): `prefix` followed by the amount in
// decimal, rewritten in the frame after the amount changes (a purchase, a reward), so every coin
// display of the menu agrees with the shop's balance.
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

#include <optional>
#include <string>

class CurrencyLabel : public platform::Component {
    BL_COMPONENT(CurrencyLabel)
public:
    platform::Ref<platform::ui::Text> label;
    std::string prefix;

    void OnEnable() override;
    void OnUpdate() override;

private:
    void Show();
    std::optional<int> shown_;
};
