// Cost of the player's gunfire: the first-person player of the mission firing an automatic rifle
// every frame (30 frames per second) at a row of soldiers in front of a wall, with every effect a
// shot makes (tracer, bullet mark or flesh puff, dust, sounds, recoil, noise event). Reports the
// median frame, the cost per shot and the heap allocations per shot after a warm-up second (the
// pools are filled when the scene loads, so the target is none).
#include "KitBenchSupport.h"

#include "content/player/FirstPersonPlayer.h"
#include "kit/characters/HealthComponent.h"
#include "kit/player/CameraController.h"
#include "kit/weapons/Firearm.h"
#include "kit/weapons/PlayerArsenal.h"
#include "kit/weapons/WeaponCatalogue.h"
#include "platform/input/InputState.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

#include <cmath>

using namespace platform;
using kitbench::Box;
using kitbench::kFrame;

namespace {

constexpr int kSoldiers = 8;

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
    kitbench::LoadRange(BuildRange);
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

    kitbench::MeasureFrames(state, step, [gun] { return static_cast<long long>(gun->shotsFired); });
    InputState::Main().Release(InputState::kFire);
    Engine::Get().Reset();
}
BENCHMARK(BM_PlayerAutomaticFire)->Iterations(900)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
