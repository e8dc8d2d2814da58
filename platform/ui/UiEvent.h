#pragma once
// A widget's event (a click, a new value): stored bindings to described operations, which are
// scene data and copied with the widget, and run-time callbacks from code, which are not copied.
// Firing calls the bindings in the order added, then the callbacks; listeners added or removed while
// it fires take effect from the next firing.
#include "platform/core/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/OpBinding.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform::ui {

template <class... A>
class UiEvent {
    static_assert(sizeof...(A) <= 1, "UI events carry at most one argument");

public:
    using Callback = std::function<void(A...)>;

    std::vector<OpBinding> bindings;

    UiEvent() = default;
    UiEvent(const UiEvent& other) : bindings(other.bindings) {}
    UiEvent& operator=(const UiEvent& other) {
        bindings = other.bindings;
        callbacks_.clear();
        return *this;
    }

    // Returns an id for RemoveListener.
    int AddListener(Callback callback) {
        callbacks_.push_back({++nextId_, std::move(callback)});
        return nextId_;
    }
    void RemoveListener(int id) {
        std::erase_if(callbacks_, [id](const auto& e) { return e.first == id; });
    }
    // Removes the run-time callbacks; stored bindings stay, as they are scene data.
    void RemoveAllListeners() { callbacks_.clear(); }

    // Binds a described operation of `target`, with fixed arguments or (none given) the event's own
    // argument. A missing operation or unfitting arguments are refused with a log line.
    bool AddBinding(Component& target, std::string operation, ValueList args = {}) {
        std::string why = OpBinding::Check(target, operation, args, static_cast<int>(sizeof...(A)));
        if (!why.empty()) {
            Log::Error("UI binding on '" + target.object().name + "' refused: " + why);
            return false;
        }
        OpBinding b;
        b.component = Ref<Component>(&target);
        b.operation = std::move(operation);
        b.args = std::move(args);
        bindings.push_back(std::move(b));
        return true;
    }
    // Switches `target` on or off when the event fires.
    void AddSetActiveBinding(Object& target, bool active) {
        OpBinding b;
        b.object = Ref<Object>(&target);
        b.operation = "SetActive";
        b.args = ValueList{Value(active)};
        bindings.push_back(std::move(b));
    }

    int listenerCount() const { return static_cast<int>(bindings.size() + callbacks_.size()); }

    void Invoke(A... a) {
        const std::vector<OpBinding> fixed = bindings;
        const auto calls = callbacks_;
        Value arg;
        if constexpr (sizeof...(A) == 1) arg = Value(a...);
        for (const OpBinding& b : fixed) b.Fire(sizeof...(A) == 1 ? &arg : nullptr);
        for (const auto& [id, cb] : calls)
            if (cb) cb(a...);
    }

private:
    std::vector<std::pair<int, Callback>> callbacks_;
    int nextId_ = 0;
};

} // namespace platform::ui
