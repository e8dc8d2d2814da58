#pragma once
// Records what reaches the game between frames, and plays it back.
//
// Between frames the game is reached by the named actions and axes of InputState::Main() (keys,
// mouse, pads, touch controls, the bot's hands), by text typed, and by pointer input handed to
// the UI router (a click on a HUD button). The recorder keeps, per frame, the changes of the
// first and every UI event made since the frame before; UI events made inside a frame come from
// the game itself and are made again on playback, so they are not kept.
#include "platform/input/InputState.h"
#include "platform/replay/ReplayFile.h"

#include <map>
#include <string>
#include <vector>

namespace platform::replay {

class InputRecorder {
public:
    InputRecorder() = default;
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // Starts watching the main UI router; Stop (or destruction) ends it.
    void Start();
    void Stop();
    // Just before a frame of `dt` unscaled seconds: what reached the game since the last frame.
    void CaptureFrame(float dt, const InputState& input = InputState::Main());

    const std::vector<std::string>& names() const { return names_; }
    const std::vector<ReplayFrame>& frames() const { return frames_; }
    std::uint64_t frameCount() const { return frameCount_; }
    // Empty while the run fits a replay; otherwise why not (too many names, too long a run).
    const std::string& error() const { return error_; }

private:
    std::uint16_t NameIndex(const std::string& name);

    std::map<std::string, std::uint16_t, std::less<>> index_;
    std::vector<std::string> names_;
    std::map<std::string, InputState::Action, std::less<>> lastActions_;
    std::map<std::string, float, std::less<>> lastAxes_;
    std::vector<UiInput> pendingUi_;
    std::vector<ReplayFrame> frames_;
    std::uint64_t frameCount_ = 0;
    std::string error_;
    bool watching_ = false;
};

class InputPlayback {
public:
    explicit InputPlayback(const Replay& replay) : replay_(replay) {}

    bool Done() const { return record_ >= replay_.frames.size(); }
    std::uint64_t framesPlayed() const { return played_; }
    // The next frame's duration (0 once done).
    float PeekFrameTime() const { return Done() ? 0.0f : replay_.frames[record_].dt; }
    // Hands the next frame's input to the game as it was recorded: its UI events through the main
    // router, then the input state exactly; returns the frame's duration (0 once done).
    float ApplyNext(InputState& input = InputState::Main());

private:
    const Replay& replay_;
    std::size_t record_ = 0;   // the frame record being played
    std::uint32_t repeat_ = 0; // frames of it already played
    std::uint64_t played_ = 0;
    std::map<std::string, InputState::Action, std::less<>> actions_;
    std::map<std::string, float, std::less<>> axes_;
};

} // namespace platform::replay
