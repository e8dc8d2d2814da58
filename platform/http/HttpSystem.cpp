#include "platform/http/internal/HttpSystem.h"

#include "platform/http/Http.h"

namespace platform {

HttpSystem& HttpSystem::Get() {
    static HttpSystem* instance = [] {
        auto* s = new HttpSystem();  // never destroyed, like the engine it belongs to
        Engine::Get().AddSystem(s);
        return s;
    }();
    return *instance;
}

void HttpSystem::OnFrameBegin() { Http::Poll(); }

}  // namespace platform
