/*
 * Replaces a label's text after checking the reference for null.
 */
#include "game/mission/HudText.h"

#include "platform/ui/Text.h"

void HudText::Show(const platform::Ref<platform::ui::Text>& label, const std::string& text) {
    if (label) label->text = text;
}
