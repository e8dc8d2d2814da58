#pragma once
// A listener stored with a widget as scene data: a described operation of a component, with fixed
// arguments, or the built-in "SetActive" of an object. Bindings are copied with their widget (and
// their targets remapped inside copied templates); they resolve their target when they fire.
#include "platform/scene/Ref.h"
#include "platform/scene/Value.h"

#include <string>
#include <vector>

namespace platform {
class Component;
class Object;
} // namespace platform

namespace platform::ui {

struct OpBinding {
    Ref<Component> component; // target of a described operation
    Ref<Object> object;       // or: an object for "SetActive"
    std::string operation;
    ValueList args;

    // "MMainMenu.PlayButton" / "Panel.SetActive(false)"-style text for logs and the overlay.
    std::string Label() const;

    // Checks the operation exists and takes these arguments (or one event argument when `args` is
    // empty and `eventArity` is 1). Returns an empty string when fine, else the reason.
    static std::string Check(const Component& target, const std::string& operation, const ValueList& args,
                             int eventArity);

    // Calls it; `eventArg` is passed when the binding has no arguments of its own and the operation
    // takes exactly one. A destroyed target or a refused call is logged and skipped.
    void Fire(const Value* eventArg) const;

    // As a described value: [[target, "Op", [args...]], ...].
    static Value Encode(const std::vector<OpBinding>& bindings);
    static bool Decode(const Value& value, std::vector<OpBinding>& out);
};

} // namespace platform::ui
