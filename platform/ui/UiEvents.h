#pragma once
// Routes pointer and keyboard input to widgets. A press goes to the widget under the pointer (the
// topmost object that catches it, then the nearest widget on it or above it); a release over the
// same widget clicks it. The headless `click PATH` of scenario scripts presses and releases at a
// point of the button's rectangle through the same routing, so a covered, hidden, collapsed or
// non-interactable button cannot be clicked by a script either.
#include "platform/ui/Selectable.h"
#include "platform/ui/UiTree.h"

#include <glm/vec2.hpp>

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace platform {
class Object;
}

namespace platform::ui {

class InputField;

enum class UiKey { Backspace, Delete, Left, Right, Home, End, Enter, Escape };

struct UiResult {
    bool ok = true;
    std::string message; // why not, naming the object
    explicit operator bool() const { return ok; }
};

class UiEvents {
public:
    // The process-wide router the window and the scenario runner feed.
    static UiEvents& Main();

    // Pointer input in screen pixels (origin top-left). Each pointer id presses one widget at a time.
    // PointerDown returns true when the UI caught the press (anything that catches the pointer lies
    // there, interactable or not), so the caller does not also hand it to on-screen controls.
    bool PointerDown(glm::vec2 screen, int pointerId = 0);
    void PointerMove(glm::vec2 screen, int pointerId = 0);
    void PointerUp(glm::vec2 screen, int pointerId = 0);

    // Whether a press at this point would be caught by the UI.
    bool IsOverUi(glm::vec2 screen) const;
    // An input field is being edited: the window should deliver text input.
    bool wantsTextInput() const { return focused() != nullptr; }

    // Keyboard input for the focused input field; ignored without one.
    void TextInput(std::string_view utf8);
    void KeyDown(UiKey key);

    // Presses and releases the widget on `object` where it is reachable. Fails, changing nothing,
    // when the object is inactive, has no widget, the widget is not interactable, its rectangle has
    // no area, or something else covers it at every probe point.
    UiResult Click(Object& object);
    // The press and release a successful Click makes at `screen`, with its own pointer id.
    void ClickAt(glm::vec2 screen);

    // Sees every pointer, text and key event and every click handed to the router (a recorder of
    // runs). A click is seen once, not as its press and release.
    struct Observed {
        enum class Kind { Down, Move, Up, Click, Text, Key };
        Kind kind;
        glm::vec2 point{0.0f};
        int pointerId = 0;
        std::string_view text;
        UiKey key = UiKey::Enter;
    };
    using Observer = std::function<void(const Observed&)>;
    void SetObserver(Observer observer) { observer_ = std::move(observer); }

    Selectable* pressed(int pointerId = 0) const;
    InputField* focused() const;
    void SetFocus(Selectable* field); // null blurs
    // Forgets presses, hover and focus (scene changes, tests).
    void Reset();

private:
    struct Pointer {
        Ref<Selectable> pressed;
        Ref<Selectable> hovered;
    };
    Pointer& PointerState(int id) { return pointers_[id]; }
    void UpdateHover(Pointer& p, Selectable* now);

    void Observe(const Observed& e) {
        if (observer_ && !clicking_) observer_(e);
    }

    std::map<int, Pointer> pointers_;
    Ref<Selectable> focus_;
    Observer observer_;
    bool clicking_ = false;
};

// Shorthands on the main router.
UiResult Click(Object& object);
bool PointerDown(glm::vec2 screen, int pointerId = 0);
void PointerMove(glm::vec2 screen, int pointerId = 0);
void PointerUp(glm::vec2 screen, int pointerId = 0);

} // namespace platform::ui
