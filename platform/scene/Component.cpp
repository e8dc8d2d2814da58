/*
 * Implements the parts of the component base that reach its owning object or the engine. A change
 * of the enabled flag leads to activation or deactivation through EngineInternal, routines go to
 * the engine's scheduler, and delayed calls go to EngineInternal by operation name. The flag can
 * be set before there is an owner, but transform() needs one.
 */
#include "platform/scene/Component.h"

#include "platform/core/Log.h"
#include "platform/scene/Describe.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/internal/EngineInternal.h"

namespace platform {

const TypeInfo& Component::StaticType() {
    // Built on the first call and kept, so derived descriptions can hold its address as their base
    // whatever the order of static initialisation.
    static const TypeInfo info = [] {
        TypeInfo t;
        t.name = "Component";
        // Writes go through SetEnabled, so setting this field has the same effects as the call; a
        // value that is no bool is refused without a change.
        t.fields.push_back(FieldInfo{"enabled", FieldKind::Bool,
                                     [](const Component& c) { return Value(c.enabled()); },
                                     [](Component& c, const Value& v) {
                                         auto b = v.AsBool();
                                         if (b) c.SetEnabled(*b);
                                         return b.has_value();
                                     }});
        return t;
    }();
    return info;
}

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

bool Component::isActiveAndEnabled() const {
    // The owner is tested first because the hierarchy check dereferences it.
    return owner_ && enabled_ && owner_->activeInHierarchy() && !destroying_;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Stored before the return below, so a component without an owner or scene still remembers the
    // choice.
    enabled_ = enabled;
    if (!owner_ || !owner_->scene() || destroying_) return;
    if (enabled) {
        if (owner_->activeInHierarchy()) EngineInternal::Activate(*this);
    } else {
        EngineInternal::Deactivate(*this, false);
    }
}

RoutineId Component::StartRoutine(Routine routine) { return StartRoutine(std::string(), std::move(routine)); }

RoutineId Component::StartRoutine(std::string name, Routine routine) {
    // Only the object must be active: a disabled component can still start routines. A refused
    // start logs a warning and returns 0.
    if (!owner_ || !owner_->activeInHierarchy() || destroying_) {
        Log::Warning("routine '" + name + "' not started: " + (owner_ ? owner_->name : std::string("?")) +
                     " is inactive");
        return 0;
    }
    return Engine::Get().routines().Start(handle(), std::move(name), std::move(routine));
}

void Component::StopRoutine(std::string_view name) { Engine::Get().routines().Stop(handle(), name); }
void Component::StopRoutine(RoutineId id) { Engine::Get().routines().Stop(id); }
void Component::StopAllRoutines() { Engine::Get().routines().StopAll(handle()); }
bool Component::IsRoutineRunning(std::string_view name) const { return Engine::Get().routines().IsRunning(handle(), name); }
bool Component::IsRoutineRunning(RoutineId id) const { return Engine::Get().routines().IsRunning(id); }

void Component::Invoke(std::string operation, float delay) {
    EngineInternal::AddInvoke(*this, std::move(operation), delay, 0.0f, false);
}
void Component::InvokeRepeating(std::string operation, float delay, float period) {
    EngineInternal::AddInvoke(*this, std::move(operation), delay, period, true);
}
void Component::CancelInvoke(std::string_view operation) { EngineInternal::CancelInvokes(*this, operation, false); }
// The flag, not the empty name, tells this call from CancelInvoke("").
void Component::CancelInvoke() { EngineInternal::CancelInvokes(*this, {}, true); }
bool Component::IsInvoking(std::string_view operation) const {
    return EngineInternal::HasInvoke(*this, operation, false);
}
bool Component::IsInvoking() const { return EngineInternal::HasInvoke(*this, {}, true); }

} // namespace platform
