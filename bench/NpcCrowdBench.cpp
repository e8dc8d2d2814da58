// The npc-crowd workload: N agents walk 4-waypoint loops over the navmesh of a 200 x 200 level with
// 300 boxes and, every 0.3 s each (staggered), look for the player with one ray cast, a 120-degree
// view cone and a 30-unit range. Runs through the engine's frame loop, scene objects with box
// colliders, navigation agents (navmesh built at scene load from the marked colliders) and the
// physics layer's scene queries, as the game does. Agents carry no colliders: they do not collide
// with each other and the rays are cast against the level.
//   npc_crowd [--agents N] [--layout FILE]
// Prints per N: median and p95 ms per frame, rays cast, agents that saw the player, mean speed;
// then cost(1000)/cost(50).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "NpcCrowdLayout.h"
#include "NpcCrowdWorld.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Describe.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"

namespace {

using namespace npc_crowd;

struct Tally {
    bool measuring = false;
    long rays = 0;
    long sightings = 0;
    std::vector<char> saw; // per agent, during the measured frames
    double speedSum = 0.0;
    long speedSamples = 0;
};
Tally tally;
glm::vec3 playerPoint{0.0f};

// The per-agent logic of the workload: walk the loop, re-path when stuck, look for the player.
class CrowdWalker : public platform::Component {
    BL_COMPONENT(CrowdWalker)
public:
    int index = 0;
    PatrolLoop patrol;

    void OnStart() override {
        agent_ = GetComponent<platform::NavMeshAgent>();
        last_ = transform().position();
        if (agent_) patrol.Head(*agent_, 1);
    }

    void OnUpdate() override {
        platform::NavMeshAgent* agent = agent_.get();
        if (!agent) return;
        const glm::vec3 pos = transform().position();
        const float dt = platform::Time::deltaTime();
        if (tally.measuring && dt > 0.0f) {
            tally.speedSum += Flat(pos, last_) / dt;
            ++tally.speedSamples;
        }
        last_ = pos;

        patrol.Step(*agent, pos, dt);

        if ((frame_++ + index) % kThinkEvery == 0) Think(pos);
    }

private:
    void Think(glm::vec3 pos) {
        const glm::vec3 eye = pos + glm::vec3(0.0f, kEyeHeight, 0.0f);
        const bool clear = !platform::Physics::Linecast(eye, playerPoint);
        const glm::vec3 toPlayer = playerPoint - eye;
        const float dist = glm::length(toPlayer);
        const glm::vec3 facing = transform().forward();
        const bool inCone = dist > 0.0f && glm::dot(facing, toPlayer / dist) >= kViewCosine;
        const bool inRange = dist <= kViewRange;
        if (!tally.measuring) return;
        ++tally.rays;
        if (clear && inCone && inRange) {
            ++tally.sightings;
            tally.saw[index] = 1;
        }
    }

    platform::Ref<platform::NavMeshAgent> agent_;
    glm::vec3 last_{0.0f};
    long frame_ = 0;
};

BL_DEFINE_COMPONENT(CrowdWalker, platform::Component)
void CrowdWalker::Describe(platform::Describer<CrowdWalker>& d) { d.Field("index", &CrowdWalker::index); }

struct Figures {
    double medianMs = 0, p95Ms = 0, loadMs = 0;
    long rays = 0, sightings = 0;
    int sawPlayer = 0, placed = 0;
    double meanSpeed = 0;
};

Figures Run(const NpcCrowdLayout& layout, int n) {
    using namespace platform;
    tally = Tally{};
    tally.saw.assign(n, 0);
    Figures f;
    auto build = [&layout, n](Scene& s) {
        BuildWorld(s, layout, n, [&layout](Object& o, int i) {
            CrowdWalker& walker = o.AddComponent<CrowdWalker>();
            walker.index = i;
            walker.patrol.waypoints = layout.agents[i];
        });
    };
    auto countPlaced = [&f](int frame) {
        if (frame != 0) return;
        for (const NavMeshAgent* a : FindObjectsOfType<NavMeshAgent>()) f.placed += a->isOnNavMesh();
    };
    const FrameTimes t = RunFrames(build, [](bool on) { tally.measuring = on; }, countPlaced);
    f.loadMs = t.loadMs;
    f.medianMs = t.Median();
    f.p95Ms = t.P95();
    f.rays = tally.rays;
    f.sightings = tally.sightings;
    f.sawPlayer = static_cast<int>(std::count(tally.saw.begin(), tally.saw.end(), 1));
    f.meanSpeed = tally.speedSamples ? tally.speedSum / tally.speedSamples : 0.0;
    Engine::Get().Reset();
    return f;
}

void Print(int n, const Figures& f) {
    std::printf("N=%4d  median %.3f ms  p95 %.3f ms  rays %ld  saw player %d agents (%ld sightings)  "
                "mean speed %.3f  placed %d/%d  load %.0f ms\n",
                n, f.medianMs, f.p95Ms, f.rays, f.sawPlayer, f.sightings, f.meanSpeed, f.placed, n, f.loadMs);
}

} // namespace

int main(int argc, char** argv) {
    std::string layoutPath = NpcCrowdLayout::DefaultPath();
    int only = 0;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--agents") && i + 1 < argc) {
            only = std::atoi(argv[++i]);
        } else if (!std::strcmp(argv[i], "--layout") && i + 1 < argc) {
            layoutPath = argv[++i];
        } else {
            std::fprintf(stderr, "usage: npc_crowd [--agents N] [--layout FILE]\n");
            return 2;
        }
    }
    NpcCrowdLayout layout;
    std::string error;
    if (!layout.Load(layoutPath, error)) {
        std::fprintf(stderr, "npc_crowd: %s\n", error.c_str());
        return 2;
    }
    if (only < 0 || only > static_cast<int>(layout.agents.size())) {
        std::fprintf(stderr, "npc_crowd: --agents takes 0..%zu\n", layout.agents.size());
        return 2;
    }
    platform::Log::SetPrintLevel(platform::LogLevel::Warning);
    std::printf("npc-crowd: %zu boxes, %d warm-up + %d measured frames at 30/s\n", layout.boxes.size(),
                kWarmupFrames, kMeasuredFrames);
    if (only > 0) {
        Print(only, Run(layout, only));
        return 0;
    }
    const Figures small = Run(layout, 50);
    Print(50, small);
    Print(200, Run(layout, 200));
    const Figures large = Run(layout, 1000);
    Print(1000, large);
    std::printf("cost(1000)/cost(50) = %.2f (median frame)\n", large.medianMs / small.medianMs);
    return 0;
}
