// Cost of the mission scene: loading "Mission1" (every level's description, the HUD and panels,
// the level's enemies) and one frame of a level in play, in the desert with its first objective's
// soldiers and in level 26 after both reinforcement waves (15 soldiers).
#include "content/GameContent.h"
#include "game/mission/MissionCharacters.h"
#include "game/mission/TypingStyle.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

#include <benchmark/benchmark.h>

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 30.0f;

void Setup(int level) {
    Prefs::Close();
    Prefs::SetInt("Desert", 1);
    Time::SetTimeScale(1.0f);
    content::InstallGameHooks();
    Engine::Get().Reset();
    Engine::Get().SetBuildList(content::BuildList());
    content::ChooseMission(1, level);
}

void BM_LoadMissionScene(benchmark::State& state) {
    Setup(0);
    for (auto _ : state) {
        Engine::Get().LoadSceneNow(content::MissionSceneIndex());
        Engine::Get().Frame(kFrame);
    }
    int objects = 0;
    ForEachObject([&](Object&) { ++objects; });
    state.counters["objects"] = objects;
    state.counters["tracker"] = Find("ObjectiveHandler") ? 1 : 0;
    Engine::Get().Reset();
}
BENCHMARK(BM_LoadMissionScene)->Unit(benchmark::kMillisecond);

// One frame of play; the briefing is closed so the soldiers are out.
void BM_MissionFrame(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    Setup(level);
    Engine::Get().LoadSceneNow(content::MissionSceneIndex());
    Engine::Get().Frame(kFrame);
    if (TypingStyle::instace) TypingStyle::instace->OkBtn();
    // Level 26: ten kills bring both waves in.
    for (int k = 0; k < (level == 26 ? 10 : 0); ++k) {
        auto living = missioncharacters::LivingEnemies();
        if (!living.empty()) missioncharacters::KillAsPlayer(*living.front());
        for (int f = 0; f < 20; ++f) Engine::Get().Frame(kFrame);
    }
    state.counters["soldiers"] = static_cast<double>(missioncharacters::LivingEnemies().size());
    for (auto _ : state) Engine::Get().Frame(kFrame);
    Engine::Get().Reset();
}
BENCHMARK(BM_MissionFrame)->Arg(0)->Arg(26)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
