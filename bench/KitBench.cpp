// Cost of a firefight: the first-person player of the mission standing in the open while 30
// soldiers (the mission's soldier template) around it each fire their NpcWeapon every frame at
// 30 frames per second, with everything a shot does (muzzle flash, report, noise event to the
// scene, hits on the player). The soldiers' thinking is switched off so every frame is exactly
// one shot each; the player has hit points enough to stand through the run. Reports the median
// frame, the cost per shot and the heap allocations per shot after a warm-up; the same scene
// holding fire gives the frame without the shots.
#include "KitBenchSupport.h"

#include "content/player/FirstPersonPlayer.h"
#include "content/prefabs/SoldierPrefab.h"
#include "game/ai/AI.h"
#include "kit/characters/FactionRegistry.h"
#include "kit/characters/NpcAgent.h"
#include "kit/characters/NpcWeapon.h"
#include "kit/characters/PlayerSenses.h"
#include "kit/player/PlayerAvatar.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <vector>

using namespace platform;
using kitbench::kFrame;

namespace {

constexpr int kSoldiers = 30;
constexpr float kHitPoints = 1e7f;   // the run measures shooting, not a death

std::vector<NpcWeapon*> gWeapons;

void BuildFirefight(Scene& s) {
    gWeapons.clear();
    kitbench::Box(s, "Floor", {0.0f, -0.5f, 0.0f}, {120.0f, 1.0f, 120.0f});
    const playerbuild::FirstPersonPlayer fp = playerbuild::BuildFirstPersonPlayer(s);
    fp.player->SetActive(true);
    auto* avatar = fp.player->GetComponent<PlayerAvatar>();
    avatar->hitPoints = avatar->maximumHitPoints = kHitPoints;
    s.CreateObject(FactionRegistry::kObjectName).AddComponent<FactionRegistry>().playerObj = fp.player;
    const float chest = PlayerSenses::Of(fp.player).ChestHeight();

    // Two half rings in front of the player, near and far, so the hit chances differ.
    for (int i = 0; i < kSoldiers; ++i) {
        const float range = i % 2 == 0 ? 12.0f : 30.0f;
        const float angle = glm::radians(-80.0f + 160.0f * static_cast<float>(i) / (kSoldiers - 1));
        const glm::vec3 at{std::sin(angle) * range, 0.0f, std::cos(angle) * range};
        const glm::quat facing = glm::angleAxis(angle + glm::pi<float>(), glm::vec3(0.0f, 1.0f, 0.0f));
        Object& soldier = Instantiate(prefabs::Soldier(2), at, facing);
        soldier.GetComponent<AI>()->SetEnabled(false);
        NpcAgent::Of(soldier)->SetTarget(fp.player, nullptr, chest);
        gWeapons.push_back(soldier.GetComponent<NpcWeapon>());
    }
}

long long ShotsFired() {
    long long shots = 0;
    for (const NpcWeapon* w : gWeapons) shots += w->shotsFired;
    return shots;
}

void BM_Firefight(benchmark::State& state) {
    kitbench::LoadRange(BuildFirefight);
    const bool firing = state.range(0) != 0;
    auto step = [firing] {
        if (firing)
            for (NpcWeapon* w : gWeapons) w->Fire();
        Engine::Get().Frame(kFrame);
    };
    // Warm-up: every voice of the reports and every flash timer has been used.
    for (int i = 0; i < 300; ++i) step();
    if (!firing) state.SetLabel("holding fire: the scene's own frame");
    kitbench::MeasureFrames(state, step, ShotsFired);
    PlayerAvatar* avatar = PlayerAvatar::instance.get();
    if (!avatar || avatar->IsDead())
        state.SkipWithError("the player died: the run did not measure the firefight");
    state.counters["player_hit_points_lost"] = avatar ? kHitPoints - avatar->hitPoints : 0.0;
    gWeapons.clear();
    Engine::Get().Reset();
}
// 1: every soldier fires every frame; 0: the same scene holding fire, to tell the shots' part.
BENCHMARK(BM_Firefight)->Arg(1)->Arg(0)->Iterations(900)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
