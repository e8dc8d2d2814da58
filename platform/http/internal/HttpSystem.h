#pragma once
// Advances the HTTP transfers once a frame, at its start, so outcomes reach waiting routines on
// the main thread in that frame. Joins the engine on first use.
#include "platform/scene/Engine.h"

namespace platform {

class HttpSystem : public EngineSystem {
public:
    static HttpSystem& Get();
    int order() const override { return -50; }
    void OnFrameBegin() override;
};

} // namespace platform
