#include "app/DemoScene.h"

#include "platform/core/Log.h"
#include "platform/scene/Describe.h"
#include "platform/time/Time.h"

#include <string>

namespace {

// Walks a square and reports each corner, to show per-frame steps and routines at work.
class DemoWalker : public platform::Component {
    BL_COMPONENT(DemoWalker)
public:
    float speed = 1.5f;
    int cornersReached = 0;

    void OnStart() override { StartRoutine("Walk", Walk()); }

    platform::Routine Walk() {
        const glm::vec3 corners[] = {{4, 0, 0}, {4, 0, 4}, {0, 0, 4}, {0, 0, 0}};
        for (int lap = 0;; ++lap) {
            for (glm::vec3 c : corners) {
                while (glm::distance(transform().position(), c) > 0.01f) {
                    glm::vec3 p = transform().position();
                    glm::vec3 d = c - p;
                    float step = speed * platform::Time::deltaTime();
                    transform().SetPosition(glm::length(d) <= step ? c : p + glm::normalize(d) * step);
                    co_await platform::NextFrame();
                }
                ++cornersReached;
                platform::Log::Info("demo walker reached corner " + std::to_string(cornersReached));
            }
        }
    }
};

BL_DEFINE_COMPONENT(DemoWalker, platform::Component)
void DemoWalker::Describe(platform::Describer<DemoWalker>& d) {
    d.Field("speed", &DemoWalker::speed);
    d.Field("cornersReached", &DemoWalker::cornersReached);
}

} // namespace

void BuildDemoScene(platform::Scene& scene) {
    platform::Object& floor = scene.CreateObject("Floor");
    floor.transform().SetLocalScale({20, 1, 20});
    platform::Object& walker = scene.CreateObject("Walker");
    walker.tag = "Player";
    walker.AddComponent<DemoWalker>();
}
