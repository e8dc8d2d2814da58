#pragma once
// Recording and replaying a run for the runner: the replay's header from the options and the
// saved keys the run found, each frame's input before it is stepped, the file written at the end,
// a replay's file checked and its run compared with the recording, and the digest line.
#include "app/RunnerOptions.h"

#include "platform/replay/InputRecorder.h"
#include "platform/replay/ReplayFile.h"

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

class ReplaySession {
public:
    // --replay: reads and checks the file and puts the recorded start into `options` (seed, frame
    // time, environment, level, bot, start scene, screen size). False with `error` for a file this
    // build refuses.
    bool Load(RunnerOptions& options, std::string& error);
    bool playing() const { return replay_.has_value(); }
    bool recording() const { return recorder_ != nullptr; }

    // Starts keeping the run's input (after the saved keys are open, before the first frame).
    void StartRecording(const RunnerOptions& options);
    // A replay's saved keys, written over a store that starts empty.
    void RestoreSavedKeys() const;
    // A replay's on-screen controls shown or not as recorded (after the display is set up).
    void RestoreTouchControls() const;

    // Playback: whether a recorded frame is left, its duration, and handing its input over.
    bool HasFrame() const { return playback_ && !playback_->Done(); }
    float NextFrameTime() const;
    void ApplyFrame();
    // Recording: the input of the frame about to be stepped.
    void CaptureFrame(float dt);

    // The run so far as a replay file in `folder` (created when missing); the file's path, or ""
    // with `error`. The run cannot be resumed mid-way from a known state, so it is the whole run.
    std::string SaveRunSoFar(const std::string& folder, std::string& error) const;

    // At the end of the run: writes --record's file, compares a replay with its recording, and
    // prints "digest <hex>" when asked for. Returns the run's exit code given the code so far.
    int Finish(const RunnerOptions& options, int code, std::ostream& out, std::ostream& err);

    // The build's identity as recorded in a replay.
    static std::string BuildIdentity();

private:
    platform::replay::Replay Snapshot() const;

    platform::replay::ReplayHeader header_;
    std::unique_ptr<platform::replay::InputRecorder> recorder_;
    std::optional<platform::replay::Replay> replay_;
    std::unique_ptr<platform::replay::InputPlayback> playback_;
};
