#pragma once
// The engine's lifecycle bookkeeping, for Object, Component and Scene only (platform/scene's own
// .cpp files): registering a component's steps, switching them on and off, first-run and destroy
// queues, delayed calls. Code above the scene module goes through the public surface of Object,
// Component, Scene and Engine instead.
#include "platform/scene/Engine.h"

namespace platform {

class EngineInternal {
public:
    static void Register(Component& c) { Engine::Get().Register(c); }
    static void Activate(Component& c) { Engine::Get().Activate(c); }
    static void Deactivate(Component& c, bool stopRoutines) { Engine::Get().Deactivate(c, stopRoutines); }
    static void QueueStart(Component& c) { Engine::Get().QueueStart(c); }
    static void QueueDestroy(Object& o) { Engine::Get().QueueDestroy(o); }
    static void QueueDestroy(Component& c) { Engine::Get().QueueDestroy(c); }
    static void AddInvoke(Component& c, std::string op, float delay, float period, bool repeating) {
        Engine::Get().AddInvoke(c, std::move(op), delay, period, repeating);
    }
    static void CancelInvokes(Component& c, std::string_view op, bool all) { Engine::Get().CancelInvokes(c, op, all); }
    static bool HasInvoke(const Component& c, std::string_view op, bool any) {
        return Engine::Get().HasInvoke(c, op, any);
    }
};

} // namespace platform
