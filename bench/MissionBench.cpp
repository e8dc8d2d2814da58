// Cost of the mission scene: loading "Mission1" (every level's description, the HUD and panels,
// the level's enemies) and one frame of a level in play, in the desert with its first objective's
// soldiers and in level 26 after both reinforcement waves (15 soldiers). And the front end: the
// "MainMenu" load (first in the process and again), and the cold start of the real executable to
// a menu that takes a click (headless: process start, the menu's first frame, the click, exit).
#include "content/GameContent.h"
#include "game/frontend/MMainMenu.h"
#include "game/mission/MissionCharacters.h"
#include "game/mission/TypingStyle.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 30.0f;

constexpr const char* kEnvironments[] = {"Desert", "City", "Arabic", "Ship"};

void Setup(int level, int environment = 0) {
    Prefs::Close();
    for (int e = 0; e < 4; ++e) Prefs::SetInt(kEnvironments[e], e == environment ? 1 : 0);
    Time::SetTimeScale(1.0f);
    content::InstallGameHooks();
    Engine::Get().Reset();
    Engine::Get().SetBuildList(content::BuildList());
    content::ChooseMission(1, level);
}

// Per environment (argument 0..3: desert, city, Arabic town, ship). The process's first load of
// each, timed on its own, builds the map's navmesh when the data folder has no cached one yet
// (run with XDG_DATA_HOME set to an empty folder to see that); the timed loads read the cache.
void BM_LoadMissionScene(benchmark::State& state) {
    const int environment = static_cast<int>(state.range(0));
    static double firstLoad[4] = {-1, -1, -1, -1};
    Setup(0, environment);
    const auto t0 = std::chrono::steady_clock::now();
    Engine::Get().LoadSceneNow(content::MissionSceneIndex());
    Engine::Get().Frame(kFrame);
    if (firstLoad[environment] < 0)
        firstLoad[environment] = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    state.counters["first_load_ms"] = firstLoad[environment];
    for (auto _ : state) {
        Engine::Get().LoadSceneNow(content::MissionSceneIndex());
        Engine::Get().Frame(kFrame);
    }
    int objects = 0;
    ForEachObject([&](Object&) { ++objects; });
    state.counters["objects"] = objects;
    state.counters["tracker"] = Find("ObjectiveHandler") ? 1 : 0;
    state.SetLabel(kEnvironments[state.range(0)]);
    Engine::Get().Reset();
}
BENCHMARK(BM_LoadMissionScene)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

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

int MainMenuIndex() { return Engine::Get().BuildIndexOf("MainMenu"); }

void SetupMenu() {
    Prefs::Close();
    Time::SetTimeScale(1.0f);
    content::InstallGameHooks();
    Engine::Get().Reset();
    Engine::Get().SetBuildList(content::BuildList());
}

// The first "MainMenu" of the process: it also draws the menu's icons and pictures and builds the
// soldier template, once.
void BM_LoadMainMenuFirst(benchmark::State& state) {
    SetupMenu();
    for (auto _ : state) {
        Engine::Get().LoadSceneNow(MainMenuIndex());
        Engine::Get().Frame(kFrame);
    }
    Engine::Get().Reset();
}
BENCHMARK(BM_LoadMainMenuFirst)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_LoadMainMenuScene(benchmark::State& state) {
    SetupMenu();
    for (auto _ : state) {
        Engine::Get().LoadSceneNow(MainMenuIndex());
        Engine::Get().Frame(kFrame);
    }
    int objects = 0;
    ForEachObject([&](Object&) { ++objects; });
    state.counters["objects"] = objects;
    Engine::Get().Reset();
}
BENCHMARK(BM_LoadMainMenuScene)->Unit(benchmark::kMillisecond);

// One frame of the weapon shop (the turntable, the shop's per-frame rule, the navigator).
void BM_ShopFrame(benchmark::State& state) {
    SetupMenu();
    Engine::Get().LoadSceneNow(MainMenuIndex());
    Engine::Get().Frame(kFrame);
    if (MMainMenu::Instance) MMainMenu::Instance->PlayButton();
    for (auto _ : state) Engine::Get().Frame(kFrame);
    Engine::Get().Reset();
}
BENCHMARK(BM_ShopFrame)->Unit(benchmark::kMicrosecond);

// The executable beside this benchmark's folder: build/<preset>/app/blackline.
std::filesystem::path Executable() {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self.parent_path().parent_path() / "app" / "blackline";
}

// Process start to exit, through the menu's first frame and a click on PLAY that opens the shop:
// a script that clicks and checks, headless, on a fresh data folder each time.
void BM_ColdStartToMenuClick(benchmark::State& state) {
    const std::filesystem::path exe = Executable();
    if (exe.empty() || !std::filesystem::exists(exe)) {
        state.SkipWithError("the blackline executable is not beside the benchmarks");
        return;
    }
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("bench_menu_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path script = dir / "click.scn";
    std::ofstream(script) << "click Canvas/MainmenuPanel/menuPanel/PlayButton\nexpect active Canvas/Gunselection\n";
    int failures = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(dir / "data");
        const std::string data = (dir / "data").string(), scriptPath = script.string(), exePath = exe.string();
        const char* argv[] = {exePath.c_str(), "--headless", "--data-dir",       data.c_str(), "--scene",
                              "MainMenu",      "--script",   scriptPath.c_str(), nullptr};
        pid_t pid = 0;
        const auto start = std::chrono::steady_clock::now();
        if (posix_spawn(&pid, exePath.c_str(), nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
            state.SkipWithError("cannot start the executable");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        failures += !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    state.counters["failed_runs"] = failures;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ColdStartToMenuClick)
    ->UseManualTime()
    ->Iterations(5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
