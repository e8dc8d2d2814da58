// Navigation figures on the npc-crowd level (200 x 200 floor, 300 obstacle boxes):
// navmesh build time, and crowd update cost per agent for 50, 200 and 500 agents walking
// their waypoint loops, with the scaling ratio cost(500) / cost(50) per agent.
//   bench_nav [LAYOUT]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "NpcCrowdLayout.h"
#include "platform/nav/internal/NavCrowd.h"
#include "platform/nav/internal/NavMesh.h"

namespace {

using Clock = std::chrono::steady_clock;
// Simulated time per update. It stays fixed however long an update takes, so a slow machine runs
// the same number of steps.
constexpr float kDt = 1.0f / 30.0f;
// The first 60 updates (2 s of simulated time) run untimed; the 600 after them (20 s) give the
// figures.
constexpr int kWarmupFrames = 60;
constexpr int kFrames = 600;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Sorts its own copy, so the caller's order stays. `v` must not be empty. An even count yields the
// upper middle value: 600 frames give index 300, 5 builds index 2.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

platform::NavGeometry LevelGeometry(const NpcCrowdLayout& layout) {
  platform::NavGeometry g;
  // Centre and half extents: the slab spans -100..100 in x and z, and its top lies at -0.5 + 0.5 =
  // 0.
  g.AddBox({0.0f, -0.5f, 0.0f}, {100.0f, 0.5f, 100.0f}, platform::NavArea::Walkable);
  for (const auto& b : layout.boxes) g.AddBox(b.center, b.halfExtents, platform::NavArea::Obstacle);
  return g;
}

platform::NavBuildSettings AgentSettings() {
  platform::NavBuildSettings s;
  // Radius and height equal those given to the agents in RunCrowd; change both together.
  s.agentRadius = 0.4f;
  s.agentHeight = 1.8f;
  s.agentMaxClimb = 0.4f;
  s.agentMaxSlope = 45.0f;
  return s;
}

struct CrowdFigures {
  double medianFrameMs, perAgentUs;
  long pathRequests;
};

// `n` must be above zero and at most the layout's agent count, since it indexes `layout.agents`
// and divides the median.
CrowdFigures RunCrowd(const platform::NavMesh& mesh, const NpcCrowdLayout& layout, int n) {
  platform::NavCrowd crowd(mesh, {.maxAgents = n});
  platform::NavAgentParams params;
  params.radius = 0.4f;
  params.height = 1.8f;
  params.speed = 1.5f;
  params.acceleration = 8.0f;
  std::vector<platform::NavAgentId> ids(n);
  // Agents start at waypoint 0 and head for 1 first.
  std::vector<int> next(n, 1);
  long requests = 0;
  for (int i = 0; i < n; ++i) {
    ids[i] = crowd.AddAgent(layout.agents[i][0], params);
    if (ids[i].IsValid()) requests += crowd.SetDestination(ids[i], layout.agents[i][1]);
  }
  std::vector<double> frames;
  for (int f = 0; f < kWarmupFrames + kFrames; ++f) {
    const auto t0 = Clock::now();
    crowd.Update(kDt);
    const auto t1 = Clock::now();
    // The clock stops before the loop below, so handing out new destinations is not in the frame
    // time.
    if (f >= kWarmupFrames) frames.push_back(Ms(t1 - t0));
    for (int i = 0; i < n; ++i) {
        if (!ids[i].IsValid() || crowd.HasPath(ids[i])) continue;
        // Having no path counts as the end of a leg; the targets run 1, 2, 3, 0 and round again.
        next[i] = (next[i] + 1) % 4;
        requests += crowd.SetDestination(ids[i], layout.agents[i][next[i]]);
    }
  }
  const double median = Median(frames);
  // Milliseconds to microseconds per agent: 0.5 ms for 50 agents is 10 us.
  return {median, median * 1000.0 / n, requests};
}

} // namespace

int main(int argc, char** argv) {
  NpcCrowdLayout layout;
  std::string error;
  if (!layout.Load(argc > 1 ? argv[1] : NpcCrowdLayout::DefaultPath(), error)) {
    std::fprintf(stderr, "bench_nav: %s\n", error.c_str());
    return 2;
  }
  const platform::NavGeometry geometry = LevelGeometry(layout);

  std::vector<double> builds;
  platform::NavMesh mesh;
  // Rebuilds the same mesh five times for the median; the crowds below walk on the last build.
  for (int i = 0; i < 5; ++i) {
    const auto t0 = Clock::now();
    if (!mesh.Build(geometry, AgentSettings())) {
      std::fprintf(stderr, "bench_nav: %s\n", mesh.Error().c_str());
      return 1;
    }
    builds.push_back(Ms(Clock::now() - t0));
  }
  std::printf("navmesh build, 200x200 level, %zu obstacles: median %.1f ms (%d tiles, %d polygons)\n",
              layout.boxes.size(), Median(builds), mesh.TileCount(), mesh.PolygonCount());

  const int sizes[] = {50, 200, 500};
  double perAgent[3] = {};
  for (int k = 0; k < 3; ++k) {
    const CrowdFigures f = RunCrowd(mesh, layout, sizes[k]);
    perAgent[k] = f.perAgentUs;
    std::printf("crowd update, %3d agents: median %.3f ms/frame, %.3f us/agent (%ld path requests)\n", sizes[k],
                f.medianFrameMs, f.perAgentUs, f.pathRequests);
  }
  // 1.00 means cost grows in line with the agent count; 10 us at 50 and 12 us at 500 print 1.20.
  std::printf("per-agent scaling cost(500)/cost(50): %.2f\n", perAgent[2] / perAgent[0]);
  return 0;
}
