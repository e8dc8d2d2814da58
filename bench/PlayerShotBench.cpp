// Cost of the player's gunfire: the first-person player of the mission firing an automatic rifle
// every frame (30 frames per second) at a row of soldiers in front of a wall, with every effect a
// shot makes (tracer, bullet mark or flesh puff, dust, sounds, recoil, noise event). Reports the
// median frame, the cost per shot and the heap allocations per shot after a warm-up second (the
// pools are filled when the scene loads, so the target is none).
#include "content/player/FirstPersonPlayer.h"
#include "kit/characters/HealthComponent.h"
#include "kit/effects/KitSounds.h"
#include "kit/player/CameraController.h"
#include "kit/weapons/Firearm.h"
#include "kit/weapons/PlayerArsenal.h"
#include "kit/weapons/WeaponCatalogue.h"
#include "platform/audio/SoundBank.h"
#include "platform/input/InputState.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

namespace {
std::atomic<long long> gAllocations{0};
std::atomic<bool> gCounting{false};
} // namespace

void* operator new(std::size_t size) {
    if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 30.0f;
constexpr int kSoldiers = 8;

Object& Box(Scene& s, const char* name, glm::vec3 centre, glm::vec3 size) {
    Object& o = s.CreateObject(name);
    o.transform().SetPosition(centre);
    o.AddComponent<BoxCollider>().size = size;
    return o;
}

void BuildRange(Scene& s) {
    Box(s, "Floor", {0.0f, -0.5f, 0.0f}, {80.0f, 1.0f, 80.0f});
    Box(s, "Wall", {0.0f, 2.0f, 30.0f}, {40.0f, 4.0f, 1.0f});
    for (int i = 0; i < kSoldiers; ++i) {
        Object& soldier = Box(s, "Soldier", {-7.0f + 2.0f * static_cast<float>(i), 0.9f, 20.0f}, {0.5f, 1.8f, 0.4f});
        soldier.tag = "NPC";
        auto& health = soldier.AddComponent<HealthComponent>();
        health.hitPoints = 1e9f; // they stand through the whole run
        health.bodyRemoveDelay = -1.0f;
    }
    const playerbuild::FirstPersonPlayer fp = playerbuild::BuildFirstPersonPlayer(s);
    fp.player->SetActive(true);
}

void BM_PlayerAutomaticFire(benchmark::State& state) {
    SoundBank::AddSynthesised();
    KitSounds::AddToBank();
    Engine::Get().Reset();
    Time::SetTimeScale(1.0f);
    Engine::Get().SetBuildList({{"Range", BuildRange}});
    Engine::Get().LoadSceneNow(0);
    Engine::Get().Frame(kFrame);
    CameraController* camera = CameraController::Main();
    PlayerArsenal* arsenal = camera->weaponObj->GetComponent<PlayerArsenal>();
    arsenal->GiveWeapon(WeaponCatalogue::kM4);
    arsenal->SelectWeapon(WeaponCatalogue::kM4);
    Firearm* gun = arsenal->CurrentFirearm();
    gun->reloadTime = 0.01f; // the benchmark measures shots, not waiting
    gun->reserveAmmo = gun->maxAmmo = 1 << 30;
    InputState::Main().Press(InputState::kFire);

    // Sweeps the aim across the row, the wall and the floor, so every kind of impact is made.
    int frame = 0;
    auto step = [&] {
        const float t = static_cast<float>(frame++) * kFrame;
        camera->SetLook(std::sin(t * 0.9f) * 25.0f, -2.0f + std::sin(t * 1.7f) * 4.0f);
        Engine::Get().Frame(kFrame);
        InputState::Main().EndFrame();
    };
    // Warm-up: every pooled object (48 marks, 24 bursts, 12 tracers) has been out at least once, so
    // the engine has run its first-run step.
    for (int i = 0; i < 450; ++i) step();

    std::vector<double> frames;
    long long shotsBefore = gun->shotsFired, allocations = 0;
    for (auto _ : state) {
        gAllocations = 0;
        gCounting = true;
        const auto start = std::chrono::steady_clock::now();
        step();
        const auto end = std::chrono::steady_clock::now();
        gCounting = false;
        allocations += gAllocations.load();
        frames.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    InputState::Main().Release(InputState::kFire);
    const long long shots = gun->shotsFired - shotsBefore;
    std::sort(frames.begin(), frames.end());
    const double median = frames.empty() ? 0.0 : frames[frames.size() / 2];
    const double framesPerShot = shots > 0 ? static_cast<double>(frames.size()) / static_cast<double>(shots) : 0.0;
    state.counters["median_frame_us"] = median;
    state.counters["frame_us_per_shot"] = median * framesPerShot;
    state.counters["shots"] = static_cast<double>(shots);
    state.counters["allocs_per_shot"] = shots > 0 ? static_cast<double>(allocations) / static_cast<double>(shots) : 0.0;
    Engine::Get().Reset();
}
BENCHMARK(BM_PlayerAutomaticFire)->Iterations(900)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
