#pragma once
// Components for the engine's own tests: they record every step into one shared log.
#include "platform/scene/Describe.h"
#include "platform/scene/Engine.h"

#include <functional>
#include <string>
#include <vector>

namespace platform::testing {

std::vector<std::string>& StepLog();

class Recorder : public Component {
    BL_COMPONENT(Recorder)
public:
    std::string label = "?";
    int counter = 0;
    Ref<Object> target;
    Ref<Recorder> buddy;
    std::function<void(Recorder&)> onUpdate; // not described: copies share it
    void Bump() { ++counter; StepLog().push_back(label + ":Bump"); }
    void BumpBy(int n) { counter += n; }

    void OnCreate() override { StepLog().push_back(label + ":Create"); }
    void OnEnable() override { StepLog().push_back(label + ":Enable"); }
    void OnStart() override { StepLog().push_back(label + ":Start"); }
    void OnUpdate() override {
        StepLog().push_back(label + ":Update");
        if (onUpdate) onUpdate(*this);
    }
    void OnDisable() override { StepLog().push_back(label + ":Disable"); }
    void OnDestroy() override { StepLog().push_back(label + ":Destroy"); }
};

// Clears the engine and the step log between tests.
struct EngineFixtureReset {
    EngineFixtureReset() {
        Engine::Get().Reset();
        Engine::Get().SetBuildList({});
        StepLog().clear();
    }
    ~EngineFixtureReset() { Engine::Get().Reset(); }
};

} // namespace platform::testing
