#pragma once
// A text that belongs to a panel without being its child (so routines on the text outlive the
// panel): drawn only while the panel is open. The text itself, and anything typing into it, runs
// on untouched.
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/Text.h"

class PanelCaption : public platform::Component {
    BL_COMPONENT(PanelCaption)
public:
    platform::Ref<platform::Object> panel;
    platform::Ref<platform::ui::Text> text;

    void OnLateUpdate() override;
};
