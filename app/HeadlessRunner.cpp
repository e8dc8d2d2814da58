#include "app/HeadlessRunner.h"
#include "app/ReplaySession.h"

#include <algorithm>

#include "content/GameContent.h"
#include "content/bot/BotSession.h"
#include "content/voice/VoiceLines.h"

#include "platform/analytics/Analytics.h"
#include "platform/app/App.h"
#include "platform/app/UrlOpener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/http/Reachability.h"
#include "platform/input/InputState.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/PrefsCheckpoint.h"
#include "platform/render/RenderScenarioCommands.h"
#include "platform/render/RenderSystem.h"
#include "platform/scenario/ScenarioBuiltins.h"
#include "platform/scenario/ScenarioRun.h"
#include "platform/time/Time.h"

#include <charconv>
#include <cstdio>
#include <ostream>

using namespace platform;

HeadlessRunner::HeadlessRunner(RunnerOptions options, std::vector<SceneEntry> scenes)
    : options(std::move(options)), scenes(std::move(scenes))
{
}

HeadlessRunner::~HeadlessRunner() = default;

bool HeadlessRunner::StepFrame()
{
    if (App::QuitRequested()) return false;
    float dt = options.frameTime;
    RenderSystem& display = RenderSystem::Get();
    const bool playing = replay && replay->playing();
    if (playing) {
        // A replay ends with its recorded frames, each as long as it was.
        if (!replay->HasFrame()) return false;
        dt = replay->NextFrameTime();
    }
    if (display.HasGraphics()) {
        if (options.display.mode == DisplayMode::Window) {
            // A played window steps real time; a scripted one keeps the fixed step, paced.
            float measured = display.Pace();
            if (options.script.empty() && !playing && measured > 0) dt = measured;
        }
        if (!display.BeginFrame(dt)) return false;
        if (options.display.mode == DisplayMode::Window && !playing) SaveReplayOnRequest();
    }
    if (playing) replay->ApplyFrame();
    if (replay && replay->recording()) replay->CaptureFrame(dt);
    Engine::Get().Frame(dt);
    InputState::Main().EndFrame();
    return true;
}

int HeadlessRunner::RunBot(std::ostream& out)
{
    // The bot loads each level itself, as the level selection would.
    std::vector<BotLevel> levels;
    if (options.botAll) {
        levels = BotSession::CampaignLevels(options.botAll);
    } else {
        BotLevel one;
        if (!options.startMission.empty())
            std::sscanf(options.startMission.c_str(), "%d:%d", &one.campaign, &one.level);  // checked before the start
        levels.push_back(one);
    }
    BotSettings settings;
    settings.environment = options.environment.empty() ? "Desert" : options.environment;
    settings.timeoutSeconds = options.botTimeout;
    settings.seed = options.seed;
    settings.handsOff = replay && replay->playing();
    if (options.botTrace) settings.trace = &out;
    const int code = BotSession::PlayAll(
        levels, settings, [this] { return StepFrame(); }, out);
    return code == 0 ? ScenarioResult::Passed : ScenarioResult::Failed;
}

void HeadlessRunner::SaveReplayOnRequest() {
    const auto& typed = RenderSystem::Get().input().KeysTyped();
    if (!replay || !replay->recording() || std::find(typed.begin(), typed.end(), "key:F9") == typed.end()) return;
    std::string error;
    const std::string path = replay->SaveRunSoFar(App::DataDir() + "/replays", error);
    if (path.empty()) {
        Log::Error("replay not saved: " + error);
        RenderSystem::Get().ShowToast("Replay not saved: " + error);
        return;
    }
    // A run cannot be resumed mid-way from a known state, so the replay is the whole run so far.
    Log::Info("replay of the whole run so far saved to " + path);
    RenderSystem::Get().ShowToast("Replay of the whole run saved to " + path);
}

namespace {

// Turns a scene option into a build index, negative when there is none. Only text that is a number
// to its last character counts as an index: "2" is index 2, while "2b" is looked up as a name. A
// number past the end gives -1, and "-3" comes back as -3, which the caller refuses as well.
int StartIndex(const Engine& engine, const std::string& scene)
{
    if (scene.empty()) return 0;
    int index = -1;
    auto [p, ec] = std::from_chars(scene.data(), scene.data() + scene.size(), index);
    if (ec == std::errc() && p == scene.data() + scene.size()) return index < engine.sceneCount() ? index : -1;
    return engine.BuildIndexOf(scene);
}

}  // namespace

int HeadlessRunner::Run(std::ostream& out, std::ostream& err)
{
    // A replay starts as its recording did: its options come from the file.
    if (!options.replay.empty()) {
        replay = std::make_unique<ReplaySession>();
        std::string error;
        if (!replay->Load(options, error)) {
            err << "blackline: --replay " << options.replay << ": " << error << "\n";
            return ScenarioResult::CannotRun;
        }
    }
    const bool replaying = replay && replay->playing();
    // Network answers arrive at no fixed frame: a recorded or replayed run plays offline.
    if (replaying || !options.record.empty()) Reachability::SetMode(NetworkMode::Offline);

    // Services first: scenes read preferences as soon as they are built.
    App::Reset();
    if (!options.dataDir.empty()) App::SetDataDir(options.dataDir);
    if (!options.assetsDir.empty()) App::SetStreamingAssetsDir(options.assetsDir);
    // Every sound before the first scene is built: builders take their clips from the bank, and
    // one that found it empty would stay silent (the menu's clicks, the soldiers' footsteps).
    if (!SoundBank::Find("Gunshot")) SoundBank::AddSynthesised();
    content::InstallVoiceLines();
    // Without its weapon data the game has no guns to play: it refuses at once, naming the field.
    if (std::string why = content::InstallWeaponData(); !why.empty()) {
        err << "blackline: cannot start: " << why << "\n";
        return ScenarioResult::CannotRun;
    }
    if (!options.storeUrl.empty()) App::SetStoreWebAddress(options.storeUrl);
    App::SetPlatform(*ParseRuntimePlatform(options.platform));
    App::SetInstalledPackages(options.installedPackages);
    App::SetUrlOpener(std::make_unique<NullUrlOpener>());
    Random::Seed(options.seed);

    std::optional<ScenarioScript> script;
    if (!options.script.empty()) {
        std::string error;
        script = ScenarioScript::Load(options.script, error);
        if (!script) {
            err << "blackline: " << error << "\n";
            return ScenarioResult::CannotRun;
        }
        Log::StartCapture();
    }

    Engine& engine = Engine::Get();
    engine.Reset();
    engine.SetBuildList(scenes);
    int start = StartIndex(engine, options.scene);
    if (start < 0) {
        err << "blackline: no scene \"" << options.scene << "\"; the build list has:";
        for (int i = 0; i < engine.sceneCount(); ++i) err << " " << engine.SceneNameAt(i);
        err << "\n";
        return ScenarioResult::CannotRun;
    }

    // A level the data cannot play is refused before anything starts.
    if (!options.startMission.empty()) {
        if (std::string why = content::ChooseMission(options.startMission, /*apply=*/false); !why.empty()) {
            err << "blackline: --start-mission " << options.startMission << ": " << why << "\n";
            return ScenarioResult::CannotRun;
        }
    }

    if (options.display.mode != DisplayMode::None) {
        std::string error;
        if (!RenderSystem::Get().Init(options.display, &error)) {
            err << "blackline: cannot open the display: " << error << "\n";
            return ScenarioResult::CannotRun;
        }
        // The recording drives the game; the window's own devices only keep it open.
        RenderSystem::Get().SetLiveInput(!replaying);
    }
    if (replaying) replay->RestoreTouchControls();

    // Sound before the first scene, so its sources start on the device. A device that does not
    // open leaves the null backend with one warning, and the game plays on silently.
    const std::optional<std::string> soundDevice = options.SoundDevice();
    if (soundDevice) {
        AudioSystem& audio = AudioSystem::Get();
        audio.Open(AudioBackendKind::OpenAL, *soundDevice);
        const std::string name = audio.mixer().Backend().Name();
        if (name != "null") Log::Info("audio: playing through " + name);
    }

    const std::string& dataDir = App::DataDir();
    // A replay starts from the saved keys it recorded and keeps what it changes in memory, so it
    // never touches the player's own progress.
    Prefs::Open(replaying ? std::string() : dataDir);
    Analytics::Open(replaying ? std::string() : dataDir);
    if (replaying) replay->RestoreSavedKeys();
    // A played window keeps its input too, so F9 can save the run.
    const bool playedWindow = options.display.mode == DisplayMode::Window && options.script.empty() && !options.bot;
    if (!replaying && (!options.record.empty() || playedWindow)) {
        replay = std::make_unique<ReplaySession>();
        replay->StartRecording(options);
    }
    PrefsCheckpoint checkpoint;
    engine.AddSystem(&checkpoint);
    InputState::Main().Clear();
    Time::Reset();
    if (!options.startMission.empty() && !options.bot) {
        // Now that the store is open: the choice is the campaign's saved level key.
        content::ChooseMission(options.startMission);
        if (!options.environment.empty()) content::ChooseEnvironment(options.environment);
        content::EnsureEnvironmentChosen();
        start = content::MissionSceneIndex();
    }
    engine.LoadSceneNow(start);

    int code = ScenarioResult::Passed;
    if (script) {
        content::RegisterScenarioCommands(ScenarioCommands::Global());
        ScenarioBuiltins::AddTo(ScenarioCommands::Global());
        RenderScenarioCommands::AddTo(ScenarioCommands::Global());
        ScenarioRun::Host host;
        host.frameTime = options.frameTime;
        host.out = &out;
        double limit = options.quitAfter.value_or(-1.0);
        host.stepFrame = [this, limit] {
            if (limit >= 0 && Time::unscaledTime() + options.frameTime * 0.5 >= limit) return false;
            return StepFrame();
        };
        ScenarioRun run(ScenarioCommands::Global(), host);
        ScenarioResult r = run.Execute(*script);
        code = r.code;
        if (r.code == ScenarioResult::Failed) err << "FAILED: " << r.message << "\n";
        if (r.code == ScenarioResult::CannotRun) err << "CANNOT RUN: " << r.message << "\n";
        out.flush();
    } else if (options.bot) {
        code = RunBot(out);
    } else {
        // A window stays until closed; other runs end after 10 seconds unless told, or once a
        // screenshot asked for later than that is taken.
        const double shot = options.display.screenshotAfter;
        const double standard =
            options.display.mode == DisplayMode::Window || replaying ? -1.0 : std::max(10.0, shot + 1.0);
        const double limit = options.quitAfter.value_or(standard);
        while ((limit < 0 || Time::unscaledTime() + options.frameTime * 0.5 < limit) && StepFrame()) {
        }
        Log::Info("headless run ended after " + std::to_string(Time::frameCount()) + " frames");
    }
    // A screenshot that was asked for and not written is a failed run, not a quiet success.
    if (options.display.screenshotAfter >= 0 && !RenderSystem::Get().ScreenshotWritten() && code == ScenarioResult::Passed) {
        err << "blackline: no screenshot written to " << options.display.screenshotPath << " (the run ended after "
            << Time::unscaledTime() << " s, before --screenshot-after " << options.display.screenshotAfter
            << " s, or the frame could not be saved)\n";
        code = ScenarioResult::Failed;
    }

    if (replay || options.digest) {
        if (!replay) replay = std::make_unique<ReplaySession>();
        code = replay->Finish(options, code, out, err);
    }

    engine.Reset();
    engine.RemoveSystem(&checkpoint);
    // Closing the device lets it finish its output (a wave file writer completes its header).
    if (soundDevice) AudioSystem::Get().Open(AudioBackendKind::Null);
    RenderSystem::Get().Shutdown();
    Analytics::Close();
    Prefs::Close();
    Log::StopCapture();
    return code;
}
