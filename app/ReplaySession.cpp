/*
 * Records a run's input frame by frame, or plays a recorded one back and checks that it ends the
 * same way. To record, StartRecording notes the starting state, CaptureFrame adds each frame, and
 * SaveRunSoFar or Finish writes a Snapshot. To play back, Load comes first because it replaces the
 * run's options; the touch setting and saved keys are restored before the first scene, and
 * ApplyFrame then feeds the input. Both ways share header_, the description of how the run began.
 * Finish must run while the scene and the preferences are still up, since it reads the outcome and
 * the digest from them.
 */
#include "app/ReplaySession.h"

#include "app/ReplayRules.h"
#include "app/RunDigest.h"

#include "game/mission/UiManager.h"

#include "platform/core/Log.h"
#include "platform/core/RegularFile.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/window/Screen.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <variant>

#ifndef BLACKLINE_BUILD_ID
// Must be a string literal, as BuildIdentity joins it to its neighbours at compile time.
#define BLACKLINE_BUILD_ID "unknown"
#endif

using namespace platform;
using namespace platform::replay;

namespace {

// The mission's outcome by name, "" outside a mission.
std::string Outcome() {
    if (!UiManager::instance.get()) return {};
    return std::string(MissionStateName(UiManager::State()));
}

// Leaves error untouched on success, which Finish relies on: it looks at the text and not at the
// returned value. A folder that cannot be created is not reported here but shows up when the file
// fails to open.
bool WriteFile(const std::string& path, const std::string& bytes, std::string& error) {
    std::error_code ec;
    const std::filesystem::path target(path);
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    // Written beside and renamed, so a run that dies mid-write leaves no half file under the name.
    const std::string temporary = path + ".part";
    // Whatever stands under the temporary name goes first: a pipe there would block the open.
    std::filesystem::remove(temporary, ec);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closed before the check, so a failure while flushing the last buffered bytes is seen as
        // well.
        out.close();
        if (!out) {
            error = "cannot write " + temporary;
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        // The message is built before the clean-up, because remove overwrites ec.
        error = "cannot write " + path + ": " + ec.message();
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

} // namespace

// With no build id defined and rules at 2 this gives "blackline unknown, rules 2".
std::string ReplaySession::BuildIdentity() {
    return "blackline " BLACKLINE_BUILD_ID ", rules " + std::to_string(kReplayRules);
}

// The checks come before the first change to options, so a refused file leaves them as the caller
// set them. Options not named here, such as the data folder and --digest, stay the caller's.
bool ReplaySession::Load(RunnerOptions& options, std::string& error) {
    const FileRead file = ReadRegularFile(options.replay, kMaxFileBytes);
    if (!file.ok()) {
        error = file.error;
        return false;
    }
    std::optional<Replay> replay = Decode(file.bytes, kReplayRules, error);
    if (!replay) return false;
    const ReplayHeader& h = replay->header;
    // An empty name passes: the recorded run had not asked for an environment.
    if (!h.environment.empty() && h.environment != "Desert" && h.environment != "City" && h.environment != "Arabic" &&
        h.environment != "Ship") {
        error = "the replay names an unknown environment \"" + h.environment + "\"";
        return false;
    }
    options.seed = h.seed;
    options.frameTime = h.frameTime;
    options.environment = h.environment;
    options.startMission = h.startMission;
    options.scene = h.scene;
    options.bot = h.bot;
    // A recorded timeout of 0 or less keeps the one already in the options.
    options.botTimeout = h.botTimeout > 0 ? h.botTimeout : options.botTimeout;
    options.display.window.width = h.screenWidth;
    options.display.window.height = h.screenHeight;
    // The recorded frames end the run, not a clock.
    options.quitAfter.reset();
    replay_ = std::move(replay);
    playback_ = std::make_unique<InputPlayback>(*replay_);
    header_ = replay_->header;
    // The window options alone would not do: a replay without a display never opens one, yet its
    // layout needs the recorded size.
    Screen::SetSize(h.screenWidth, h.screenHeight);
    ui::Canvas::SetScreenSize(h.screenWidth, h.screenHeight);
    return true;
}

// Call it once the display and the preferences are open and before the first scene loads, so the
// size, touch setting and keys noted are those the run starts from.
void ReplaySession::StartRecording(const RunnerOptions& options) {
    header_ = ReplayHeader{};
    header_.rules = kReplayRules;
    header_.build = BuildIdentity();
    header_.seed = options.seed;
    header_.frameTime = options.frameTime;
    header_.environment = options.environment;
    header_.startMission = options.startMission;
    header_.scene = options.scene;
    header_.bot = options.bot;
    header_.botTimeout = options.botTimeout;
    header_.screenWidth = Screen::width();
    header_.screenHeight = Screen::height();
    header_.touchControls = RenderSystem::Get().input().Touch().enabled;
    // Copies each saved key with its type, so that RestoreSavedKeys can write it back as the same
    // type.
    for (const auto& [key, value] : Prefs::Store().All()) {
        SavedValue s;
        s.key = key;
        std::visit([&](const auto& v) { s.value = v; }, value);
        header_.saved.push_back(std::move(s));
    }
    recorder_ = std::make_unique<InputRecorder>();
    recorder_->Start();
}

// Needs an open store. The last branch takes the value for a string, and std::get throws on
// anything else, so a new value type needs its own branch.
void ReplaySession::RestoreSavedKeys() const {
    for (const SavedValue& s : header_.saved) {
        if (const auto* i = std::get_if<std::int32_t>(&s.value))
            Prefs::SetInt(s.key, *i);
        else if (const auto* f = std::get_if<float>(&s.value))
            Prefs::SetFloat(s.key, *f);
        else
            Prefs::SetString(s.key, std::get<std::string>(s.value));
    }
}

void ReplaySession::RestoreTouchControls() const {
    RenderSystem::Get().input().Touch().enabled = header_.touchControls;
}

// Asked before ApplyFrame, so that the step belongs to the frame about to be applied. With no
// frame left it falls back to the recording's nominal step.
float ReplaySession::NextFrameTime() const {
    if (!HasFrame()) return header_.frameTime;
    return playback_->PeekFrameTime();
}

void ReplaySession::ApplyFrame() {
    if (playback_) playback_->ApplyNext();
}

void ReplaySession::CaptureFrame(float dt) {
    if (recorder_) recorder_->CaptureFrame(dt);
}

// Needs a recorder; both callers check for one. Outcome and digest are those of this moment, so a
// save in mid-mission ends as "Playing".
Replay ReplaySession::Snapshot() const {
    Replay r;
    r.header = header_;
    r.names = recorder_->names();
    r.frames = recorder_->frames();
    r.end.outcome = Outcome();
    r.end.digest = RunDigest();
    return r;
}

// Returns the path written, or an empty string with the reason in error. Recording goes on
// afterwards, so a later save holds the longer run.
std::string ReplaySession::SaveRunSoFar(const std::string& folder, std::string& error) const {
    if (!recorder_) {
        error = "this run is not being recorded";
        return {};
    }
    if (!recorder_->error().empty()) {
        error = recorder_->error();
        return {};
    }
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char name[64];
    std::strftime(name, sizeof name, "run-%Y%m%d-%H%M%S", &tm);
    std::string path = folder + "/" + name + ".blreplay";
    // A second save within the same second gets "-2" after the time, the next one "-3".
    for (int n = 2; std::filesystem::exists(path) && n < 100; ++n)
        path = folder + "/" + name + "-" + std::to_string(n) + ".blreplay";
    if (!WriteFile(path, Encode(Snapshot()), error)) return {};
    return path;
}

// Returns the final exit code. For a replay the code passed in is dropped and the comparison
// decides.
int ReplaySession::Finish(const RunnerOptions& options, int code, std::ostream& out, std::ostream& err) {
    const std::uint64_t digest = RunDigest();
    // A played window also has a recorder but no record path, so nothing is written for it here.
    if (!options.record.empty() && recorder_) {
        std::string error = recorder_->error();
        if (error.empty()) WriteFile(options.record, Encode(Snapshot()), error);
        if (!error.empty()) {
            err << "blackline: --record " << options.record << ": " << error << "\n";
            // A failed save turns a pass into 2 but does not hide an earlier failure.
            if (code == 0) code = 2;
        } else {
            out << "replay: recorded " << recorder_->frameCount() << " frames to " << options.record << "\n";
        }
    }
    if (replay_) {
        const std::uint64_t recordedFrames = replay_->FrameCount();
        const std::string outcome = Outcome();
        std::string diverged;
        // Only the first difference is reported, the frame count before outcome and digest: a run
        // cut short at 100 of 120 frames would most likely differ in those too.
        if (playback_->framesPlayed() != recordedFrames)
            diverged = "the run ended after " + std::to_string(playback_->framesPlayed()) + " of the recorded " +
                       std::to_string(recordedFrames) + " frames";
        else if (outcome != replay_->end.outcome)
            diverged = "it ended " + (outcome.empty() ? std::string("outside a mission") : outcome) +
                       ", the recording " +
                       (replay_->end.outcome.empty() ? std::string("outside a mission") : replay_->end.outcome);
        else if (digest != replay_->end.digest)
            diverged = "digest " + Hex(digest) + ", the recording's " + Hex(replay_->end.digest);
        // The recording's own outcome is what a replay is held to, a lost level included.
        code = diverged.empty() ? 0 : 1;
        if (!diverged.empty()) {
            err << "blackline: --replay " << options.replay << ": the replay diverged from its recording: " << diverged
                << "\n";
        } else {
            out << "replay: " << recordedFrames << " frames, "
                << (outcome.empty() ? std::string("outside a mission") : outcome) << ", as recorded\n";
        }
    }
    // Printed after the other results, so that a reader can take the last line as the digest.
    if (options.digest || !options.record.empty() || replay_) out << "digest " << Hex(digest) << "\n";
    out.flush();
    if (recorder_) recorder_->Stop();
    return code;
}
