// Ray casts per second against a level of 500 static boxes, rays 1-60 m long, and the cost of a
// fixed step over such a level.

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/internal/PhysicsWorld.h"
#include "platform/scene/Engine.h"

namespace {

using namespace platform;

struct Ray {
    // The origin and length are in metres; the direction is kept as drawn, not scaled to unit
    // length.
    glm::vec3 origin;
    glm::vec3 direction;
    float length;
};

struct Level {
    PhysicsWorld world;
    std::vector<Ray> rays;

    // The fixed seed repeats the same level and rays on each run of a build, so timings can be
    // compared. Boxes and rays share one generator, so changing the box count or adding a draw
    // also changes every ray that follows.
    explicit Level(int boxes) {
        std::mt19937 rng(20240601u);
        std::uniform_real_distribution<float> pos(-100.0f, 100.0f);
        std::uniform_real_distribution<float> size(0.3f, 4.0f);
        std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
        std::uniform_int_distribution<int> layer(0, 31);
        ColliderDesc floor;
        // Reaches 110 m from the centre, so the boxes stay on it: a centre at 100 m plus the 5.7 m
        // half diagonal of the largest footprint is still inside. The top is at y = 0.
        floor.halfExtents = {110.0f, 0.5f, 110.0f};
        floor.position = {0, -0.5f, 0};
        world.CreateCollider(floor);
        for (int i = 0; i < boxes; ++i) {
            ColliderDesc d;
            d.halfExtents = {size(rng), size(rng), size(rng)};
            // The centre is raised by the half height, so each box stands on the floor. Boxes may
            // overlap, as positions are not checked against each other.
            d.position = {pos(rng), d.halfExtents.y, pos(rng)};
            d.rotation = glm::angleAxis(unit(rng) * 3.14159f, glm::vec3(0, 1, 0));
            // Spreading the boxes over all 32 layers gives the layer masks of the ray benchmarks
            // something to filter.
            d.layer = layer(rng);
            world.CreateCollider(d);
        }
        std::uniform_real_distribution<float> len(1.0f, 60.0f);
        std::uniform_real_distribution<float> height(0.5f, 2.0f);
        // The count must stay a power of two that matches the `& 4095` in the ray benchmarks.
        for (int i = 0; i < 4096; ++i) {
            // The vertical part is cut to a fifth, which keeps most rays close to level, so they
            // run among the boxes instead of ending early in the floor or the sky.
            glm::vec3 dir(unit(rng), unit(rng) * 0.2f, unit(rng));
            rays.push_back({{pos(rng), height(rng), pos(rng)}, dir, len(rng)});
        }
    }
};

// A character-sized kinematic capsule (0.4 m radius, 1.8 m tall) centred at `position` (m).
ColliderDesc CharacterCapsule(glm::vec3 position) {
    ColliderDesc d;
    d.shape = ColliderShape::Capsule;
    d.radius = 0.4f;
    d.height = 1.8f;
    d.body = BodyType::Kinematic;
    d.position = position;
    return d;
}

// Built on the first call and then kept for both ray benchmarks, which only query it. Benchmarks
// that add or move colliders make a Level of their own.
Level& SharedLevel() {
    static Level level(500);
    return level;
}

void BM_RaycastClosest(benchmark::State& state) {
    Level& level = SharedLevel();
    // Argument 0 tests every layer and argument 1 the narrower sight mask; comparing the two shows
    // what filtering does to cost and hit ratio.
    const uint32_t mask = state.range(0) ? 1059841u : kAllLayers;
    size_t i = 0;
    int64_t hits = 0;
    RayHit hit;
    for (auto _ : state) {
        // The mask wraps the index without a division: i = 4096 reads ray 0 again.
        const Ray& r = level.rays[i++ & 4095];
        hits += level.world.Raycast(r.origin, r.direction, r.length, mask, hit);
        benchmark::DoNotOptimize(hit);
    }
    // One iteration is one ray, so the reported items per second are rays per second.
    state.SetItemsProcessed(state.iterations());
    state.counters["hit_ratio"] = double(hits) / double(state.iterations());
    state.SetLabel(state.range(0) ? "sight mask" : "all layers");
}
BENCHMARK(BM_RaycastClosest)->Arg(0)->Arg(1);

void BM_RaycastAll(benchmark::State& state) {
    Level& level = SharedLevel();
    const uint32_t mask = state.range(0) ? 1059841u : kAllLayers;
    size_t i = 0;
    int64_t hits = 0;
    std::vector<RayHit> out;
    // One buffer serves all iterations, with room reserved up front so that ordinary hit counts
    // need no allocation inside the timed loop.
    out.reserve(64);
    for (auto _ : state) {
        const Ray& r = level.rays[i++ & 4095];
        // Adds the number of hits for this ray, so the counter below is an average that can exceed
        // 1, unlike the closest-hit ratio.
        hits += int64_t(level.world.RaycastAll(r.origin, r.direction, r.length, mask, out));
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["hits_per_ray"] = double(hits) / double(state.iterations());
    state.SetLabel(state.range(0) ? "sight mask" : "all layers");
}
BENCHMARK(BM_RaycastAll)->Arg(0)->Arg(1);

// A fixed step over the static level with a handful of moving bodies: static boxes must cost
// nothing per step.
void BM_StepStaticLevel(benchmark::State& state) {
    // Setup sits before the timed loop, and the level is private because the movers change it.
    Level level(500);
    std::vector<ColliderId> movers;
    for (int i = 0; i < int(state.range(0)); ++i) {
        // Lays the movers on a 5 m grid, 40 to a row: with 50, the first 40 fill z = -100 from x =
        // -100 to 95, and the other 10 start the row at z = -95. A centre at 1.0 m leaves the 1.8
        // m capsule 0.1 m above the floor.
        movers.push_back(level.world.CreateCollider(
            CharacterCapsule({float(i % 40) * 5.0f - 100.0f, 1.0f, float(i / 40) * 5.0f - 100.0f})));
    }
    std::vector<PhysicsEvent> events;
    float t = 0;
    for (auto _ : state) {
        t += kPhysicsFixedStep;
        for (size_t i = 0; i < movers.size(); ++i) {
            BodyPose p = level.world.GetTransform(movers[i]);
            // The direction flips every 0.1 s of simulated time, so the movers shuttle around
            // their start however many iterations run: t = 0.05 gives -0.05 m and t = 0.15 gives
            // +0.05 m.
            p.position.x += 0.05f * ((int(t * 10) & 1) ? 1.0f : -1.0f);
            level.world.MoveKinematic(movers[i], p);
        }
        level.world.Step();
        // Draining belongs to the measured cost, and it empties the events of each step before the
        // next one.
        level.world.DrainEvents(events);
    }
    state.SetLabel(std::to_string(state.range(0)) + " kinematic movers");
}
// The run without movers is the baseline: the step over static boxes alone.
BENCHMARK(BM_StepStaticLevel)->Arg(0)->Arg(50)->Unit(benchmark::kMicrosecond);

// Characters standing still on the floor (kinematic capsules): no narrow phase against the level.
void BM_StepIdleCharacters(benchmark::State& state) {
    Level level(300);
    std::mt19937 rng(5u);
    std::uniform_real_distribution<float> pos(-100.0f, 100.0f);
    for (int i = 0; i < int(state.range(0)); ++i) {
        // Half of 1.8 m is 0.9 m, so a centre at 0.92 m leaves a 0.02 m gap and the capsules do
        // not touch the floor. Nothing moves them afterwards.
        level.world.CreateCollider(CharacterCapsule({pos(rng), 0.92f, pos(rng)}));
    }
    std::vector<PhysicsEvent> events;
    for (auto _ : state) {
        level.world.Step();
        level.world.DrainEvents(events);
    }
    state.SetLabel("300 boxes, " + std::to_string(state.range(0)) + " idle capsules");
}
BENCHMARK(BM_StepIdleCharacters)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A whole engine frame (one fixed step) over a scene of 500 box collider components: static ones
// are checked for movement and left alone; moving kinematic capsules are synced.
void BM_SceneFrameStaticLevel(benchmark::State& state) {
    const int movers = int(state.range(0));
    Engine& engine = Engine::Get();
    // The engine is one shared instance and the library may call this function several times, so
    // each call starts from a reset engine.
    engine.Reset();
    engine.SetBuildList({{"Level", [movers](Scene& s) {
        std::mt19937 rng(99u);
        std::uniform_real_distribution<float> pos(-100.0f, 100.0f);
        Object& level = s.CreateObject("Level");
        for (int i = 0; i < 500; ++i) {
            // Boxes are children of "Level", which keeps them out of the root scan that collects
            // the movers below.
            Object& o = s.CreateObject("Box", &level);
            o.transform().SetPosition({pos(rng), 1.0f, pos(rng)});
            o.AddComponent<BoxCollider>().size = {2.0f, 2.0f, 2.0f};
        }
        for (int i = 0; i < movers; ++i) {
            Object& o = s.CreateObject("Npc");
            o.transform().SetPosition({pos(rng), 1.0f, pos(rng)});
            o.AddComponent<CapsuleCollider>();
            o.AddComponent<Rigidbody>().isKinematic = true;
        }
    }}});
    engine.LoadSceneNow(0);
    // These pointers are into the loaded scene, so they must not be used after the Reset at the
    // end.
    std::vector<Transform*> npcs;
    for (const auto& root : engine.activeScene().roots())
        if (root->name == "Npc") npcs.push_back(&root->transform());
    float sign = 1.0f;
    for (auto _ : state) {
        // Alternating -0.05 m and +0.05 m brings each capsule back every second frame, so it moves
        // in every frame without drifting away.
        sign = -sign;
        for (Transform* t : npcs) t->Translate({0.05f * sign, 0, 0}, Space::World);
        engine.Frame(kPhysicsFixedStep);
    }
    state.SetLabel("500 static boxes, " + std::to_string(movers) + " moving capsules");
    engine.Reset();
}
BENCHMARK(BM_SceneFrameStaticLevel)->Arg(0)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
