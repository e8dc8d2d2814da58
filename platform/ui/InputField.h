#pragma once
// A one-line (or multi-line) text entry. A press focuses it; typed text goes in at the caret; Enter
// (one-line fields) or a press elsewhere ends the edit, Escape restores the text it had when focused.
// Changing the text fires onValueChanged; ending an edit fires onEndEdit. The text is shown by
// `textComponent` (without markup) and `placeholder` shows while it is empty.
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvent.h"

#include <string>
#include <string_view>

namespace platform::ui {

enum class UiKey;

class InputField : public Selectable {
    BL_COMPONENT(InputField)
public:
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0; // in characters (code points); 0: no limit
    bool multiLine = false;
    UiEvent<std::string> onValueChanged;
    UiEvent<std::string> onEndEdit;

    const std::string& text() const { return text_; }
    // Cuts at characterLimit (and at invalid UTF-8); fires onValueChanged when it changes.
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);

    bool isFocused() const { return focused_; }
    int caretPosition() const { return caret_; } // in characters, 0..length
    void SetCaretPosition(int position);

    // Editing, as UiEvents delivers it to the focused field.
    void InsertText(std::string_view utf8);
    void HandleKey(UiKey key);

    bool TakesFocus() const override { return true; }
    void OnFocus() override;
    void OnBlur() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string TextValue() const { return text_; }
    Value ChangedBindings() const { return OpBinding::Encode(onValueChanged.bindings); }
    void SetChangedBindings(Value v);
    Value EndEditBindings() const { return OpBinding::Encode(onEndEdit.bindings); }
    void SetEndEditBindings(Value v);
    void Apply(std::string value, bool notify);
    void UpdateVisuals();

    std::string text_;
    std::string original_;
    int caret_ = 0;
    bool focused_ = false;
};

} // namespace platform::ui
