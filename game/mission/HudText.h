#pragma once
// Writing the HUD's texts from the mission components: one place that knows the UI text widget.
#include "platform/scene/Object.h"

#include <string>

namespace platform::ui { class Text; }

namespace HudText {
// Sets the text of `label`; a missing label (scene configuration) is ignored.
void Show(const platform::Ref<platform::ui::Text>& label, const std::string& text);
}  // namespace HudText
