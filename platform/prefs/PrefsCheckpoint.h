#pragma once

#include "platform/scene/Engine.h"

namespace platform {

// Runs a full checkpoint of the preferences store whenever a scene is unloaded, so the main
// database file is synced at every scene change and the write-ahead log stays short, and
// retries writes the store could not take yet at the end of each frame. Add it to the engine
// once at start-up: Engine::Get().AddSystem(&checkpoint).
class PrefsCheckpoint final : public EngineSystem {
public:
    void OnSceneUnloading(Scene& scene) override;
    void OnFrameEnd() override;
    int Count() const { return count; }

private:
    int count = 0;
};

}  // namespace platform
