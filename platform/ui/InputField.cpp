/*
 * Edits a UTF-8 string with a caret counted in characters, not bytes. Typed text and keys act only
 * while the field is focused and interactable, and every text change ends in Apply, which cleans,
 * limits, stores, shows and announces it. CharStarts translates caret positions to byte offsets.
 * OnFocus saves the text that Escape restores, and OnBlur reports the final text through
 * onEndEdit.
 */
#include "platform/ui/InputField.h"

#include "platform/scene/Describe.h"
#include "platform/scene/Object.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiFields.h"

#include <algorithm>

namespace platform::ui {

BL_DEFINE_COMPONENT(InputField, Selectable)

void InputField::Describe(Describer<InputField>& d) {
    d.Property("text", &InputField::TextValue, &InputField::SetText);
    d.Field("textComponent", &InputField::textComponent);
    d.Field("placeholder", &InputField::placeholder);
    d.Field("characterLimit", &InputField::characterLimit);
    d.Field("multiLine", &InputField::multiLine);
    d.Property("onValueChanged", &InputField::ChangedBindings, &InputField::SetChangedBindings);
    d.Property("onEndEdit", &InputField::EndEditBindings, &InputField::SetEndEditBindings);
}

void InputField::SetChangedBindings(Value v) {
    if (!OpBinding::Decode(v, onValueChanged.bindings))
        Log::Error("InputField '" + object().name + "': unreadable onValueChanged bindings");
}

void InputField::SetEndEditBindings(Value v) {
    if (!OpBinding::Decode(v, onEndEdit.bindings))
        Log::Error("InputField '" + object().name + "': unreadable onEndEdit bindings");
}

namespace {

// Length in bytes of the UTF-8 sequence starting at s[i], or 0 if it is not a valid one.
std::size_t SequenceLength(std::string_view s, std::size_t i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    std::size_t n;
    unsigned min;
    if (c < 0x80) return 1;
    if ((c & 0xE0) == 0xC0) { n = 2; min = 0x80; }
    else if ((c & 0xF0) == 0xE0) { n = 3; min = 0x800; }
    else if ((c & 0xF8) == 0xF0) { n = 4; min = 0x10000; }
    else return 0;
    // A sequence cut off by the end of the string is invalid; this also keeps the loop below
    // within bounds.
    if (i + n > s.size()) return 0;
    // Keeps the payload bits of the lead byte: n = 2 leaves the mask 0x1F, n = 3 0x0F, n = 4 0x07.
    unsigned cp = c & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) {
        const unsigned char t = static_cast<unsigned char>(s[i + k]);
        if ((t & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (t & 0x3F);
    }
    // Rejects overlong forms (C0 80 decodes to 0, below the minimum 0x80), values past the Unicode
    // range and surrogates.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

// Byte offsets of each character start, plus the end.
std::vector<std::size_t> CharStarts(std::string_view s) {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < s.size();) {
        out.push_back(i);
        std::size_t n = SequenceLength(s, i);
        // An invalid byte counts as one character, so the loop always moves on.
        i += n ? n : 1;
    }
    // The end entry makes starts[caret_] valid for a caret behind the last character, and means
    // there is one entry more than characters.
    out.push_back(s.size());
    return out;
}

// Valid characters only; control characters dropped except a line break when allowed.
std::string Clean(std::string_view s, bool allowNewline) {
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = SequenceLength(s, i);
        if (n == 0) { ++i; continue; }
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (n > 1 || (c >= 0x20 && c != 0x7F) || (c == '\n' && allowNewline)) out.append(s.substr(i, n));
        i += n;
    }
    return out;
}

int CharCount(std::string_view s) { return static_cast<int>(CharStarts(s).size()) - 1; }

} // namespace

void InputField::Apply(std::string value, bool notify) {
    value = Clean(value, multiLine);
    if (characterLimit > 0) {
        auto starts = CharStarts(value);
        // Cuts at a character boundary: with limit 3, "abcd" has starts 0, 1, 2, 3, 4 and is
        // resized to 3 bytes.
        if (static_cast<int>(starts.size()) - 1 > characterLimit) value.resize(starts[characterLimit]);
    }
    // Must be compared before the move below replaces the old text.
    const bool changed = value != text_;
    text_ = std::move(value);
    caret_ = std::clamp(caret_, 0, CharCount(text_));
    UpdateVisuals();
    // Comes last, so handlers find text, caret and visuals already up to date.
    if (changed && notify) onValueChanged.Invoke(text_);
}

void InputField::SetText(std::string value) { Apply(std::move(value), true); }
void InputField::SetTextWithoutNotify(std::string value) { Apply(std::move(value), false); }

void InputField::SetCaretPosition(int position) { caret_ = std::clamp(position, 0, CharCount(text_)); }

void InputField::InsertText(std::string_view utf8) {
    if (!focused_ || !IsInteractable()) return;
    std::string piece = Clean(utf8, multiLine);
    if (piece.empty()) return;
    if (characterLimit > 0) {
        // Trims the inserted piece rather than the result; otherwise Apply would cut characters
        // off the end of the existing text when typing in the middle.
        const int room = characterLimit - CharCount(text_);
        if (room <= 0) return;
        auto starts = CharStarts(piece);
        if (static_cast<int>(starts.size()) - 1 > room) piece.resize(starts[room]);
    }
    auto starts = CharStarts(text_);
    std::string next = text_;
    next.insert(starts[caret_], piece);
    // The caret moves by characters and before Apply notifies: inserting "é" at caret 1 of "ab"
    // adds two bytes but puts the caret at 2.
    caret_ += CharCount(piece);
    Apply(std::move(next), true);
}

void InputField::HandleKey(UiKey key) {
    if (!focused_ || !IsInteractable()) return;
    auto starts = CharStarts(text_);
    const int len = static_cast<int>(starts.size()) - 1;
    switch (key) {
    case UiKey::Backspace:
        if (caret_ > 0) {
            std::string next = text_;
            next.erase(starts[caret_ - 1], starts[caret_] - starts[caret_ - 1]);
            // Has to precede Apply. With "ab" and caret 2, Apply would already clamp the caret to
            // 1, and a later decrement would leave it at 0.
            --caret_;
            Apply(std::move(next), true);
        }
        break;
    case UiKey::Delete:
        if (caret_ < len) {
            std::string next = text_;
            next.erase(starts[caret_], starts[caret_ + 1] - starts[caret_]);
            Apply(std::move(next), true);
        }
        break;
    case UiKey::Left: caret_ = std::max(0, caret_ - 1); break;
    case UiKey::Right: caret_ = std::min(len, caret_ + 1); break;
    case UiKey::Home: caret_ = 0; break;
    case UiKey::End: caret_ = len; break;
    case UiKey::Enter:
        if (multiLine) InsertText("\n");
        else UiEvents::Main().SetFocus(nullptr);
        break;
    case UiKey::Escape:
        // The old text is restored before focus is given up, so an OnBlur that follows passes the
        // restored text to onEndEdit.
        Apply(original_, true);
        UiEvents::Main().SetFocus(nullptr);
        break;
    }
}

void InputField::OnFocus() {
    focused_ = true;
    original_ = text_;
    caret_ = CharCount(text_);
}

void InputField::OnBlur() {
    // Ensures onEndEdit fires at most once for each OnFocus.
    if (!focused_) return;
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnEnable() { UpdateVisuals(); }

void InputField::OnDisable() {
    Selectable::OnDisable();
    // A disabled field must not keep the focus.
    if (focused_) UiEvents::Main().SetFocus(nullptr);
}

void InputField::UpdateVisuals() {
    if (Text* t = textComponent.get()) {
        // Typed markup should appear as the characters entered.
        t->richText = false;
        t->text = text_;
    }
    if (Graphic* p = placeholder.get()) {
        const bool show = text_.empty();
        // Switches the placeholder only when its state differs, so ordinary typing does not enable
        // or disable it repeatedly.
        if (p->enabled() != show) p->SetEnabled(show);
    }
}

} // namespace platform::ui
