/*
 * Turns live input into per-frame changes, and those changes back into full input state. While
 * watching, UI events gather in a pending list that CaptureFrame moves into the next frame, next
 * to the actions and axes that differ from the previous snapshot; names are stored once and
 * referred to by index. Playback sends a record's UI events to the router, folds its changes into
 * its own maps and rewrites the input state from them. Capturing goes on after an error, so the
 * frames are usable only while error() is empty.
 */
#include "platform/replay/InputRecorder.h"

#include <bit>

#include "platform/scene/Engine.h"
#include "platform/ui/UiEvents.h"

namespace platform::replay {

// The observer holds a raw this, so it has to be taken off before the recorder's memory goes.
InputRecorder::~InputRecorder() { Stop(); }

void InputRecorder::Start() {
    watching_ = true;
    ui::UiEvents::Main().SetObserver([this](const ui::UiEvents::Observed& e) {
        if (Engine::Get().inFrame()) return; // the game's own doing: made again on playback
        if (pendingUi_.size() >= kMaxUiPerFrame) {
            if (error_.empty()) error_ = "more than " + std::to_string(kMaxUiPerFrame) + " UI events before one frame";
            return;
        }
        UiInput u;
        u.kind = static_cast<UiInput::Kind>(e.kind);
        u.point = e.point;
        u.pointer = e.pointerId;
        u.text = std::string(e.text.substr(0, kMaxTextBytes));
        u.key = static_cast<std::uint8_t>(e.key);
        pendingUi_.push_back(std::move(u));
    });
}

void InputRecorder::Stop() {
    // Without this check a recorder that never started would remove an observer set by someone
    // else.
    if (!watching_) return;
    watching_ = false;
    ui::UiEvents::Main().SetObserver(nullptr);
}

std::uint16_t InputRecorder::NameIndex(const std::string& name) {
    if (auto it = index_.find(name); it != index_.end()) return it->second;
    if (names_.size() >= kMaxNames || name.empty() || name.size() > kMaxNameBytes) {
        if (error_.empty()) error_ = "the input \"" + name.substr(0, 64) + "\" cannot be recorded";
        // 0 is also the first name's index, so error_ is the only sign that this change has no
        // name of its own.
        return 0;
    }
    const auto i = static_cast<std::uint16_t>(names_.size());
    names_.push_back(name);
    index_.emplace(name, i);
    return i;
}

void InputRecorder::CaptureFrame(float dt, const InputState& input) {
    ReplayFrame f;
    f.dt = dt;
    f.ui = std::move(pendingUi_);
    // A moved-from vector has no promised content; clearing makes it surely empty for the next
    // frame.
    pendingUi_.clear();
    // Actions: every one whose flags differ from the frame before; one that is gone reads as all up.
    for (const auto& [name, state] : input.Actions()) {
        auto last = lastActions_.find(name);
        const InputState::Action before = last == lastActions_.end() ? InputState::Action{} : last->second;
        // A held press gives two changes: held with pressed, then held alone once the edge is
        // gone.
        if (state != before) f.actions.push_back({NameIndex(name), state.held, state.pressed, state.released});
    }
    for (const auto& [name, state] : lastActions_)
        if (!input.Actions().contains(name) && state != InputState::Action{}) f.actions.push_back({NameIndex(name)});
    lastActions_ = input.Actions();
    for (const auto& [name, value] : input.Axes()) {
        auto last = lastAxes_.find(name);
        const float before = last == lastAxes_.end() ? 0.0f : last->second;
        // Bits are compared, so 0.0 to -0.0 counts as a change and an unchanged NaN does not.
        if (std::bit_cast<std::uint32_t>(value) != std::bit_cast<std::uint32_t>(before))
            f.axes.push_back({NameIndex(name), value});
    }
    // Playback keeps an axis at its last value, so one that vanished needs an explicit 0.
    for (const auto& [name, value] : lastAxes_)
        if (!input.Axes().contains(name) && value != 0.0f) f.axes.push_back({NameIndex(name), 0.0f});
    lastAxes_ = input.Axes();
    f.text = input.Text().substr(0, kMaxTextBytes);
    ++frameCount_;
    if (frameCount_ > kMaxFrames || frames_.size() >= kMaxFrameRecords) {
        if (error_.empty()) error_ = "the run is longer than a replay can hold";
        return;
    }
    AppendFrame(frames_, std::move(f));
}

float InputPlayback::ApplyNext(InputState& input) {
    if (Done()) return 0.0f;
    const ReplayFrame& f = replay_.frames[record_];
    // A record's changes belong to its first frame; with a count of 5 the other four replay the
    // state already in the maps.
    if (repeat_ == 0) {
        ui::UiEvents& router = ui::UiEvents::Main();
        for (const UiInput& u : f.ui) {
            switch (u.kind) {
                case UiInput::Kind::Down: router.PointerDown(u.point, u.pointer); break;
                case UiInput::Kind::Move: router.PointerMove(u.point, u.pointer); break;
                case UiInput::Kind::Up: router.PointerUp(u.point, u.pointer); break;
                case UiInput::Kind::Click: router.ClickAt(u.point); break;
                case UiInput::Kind::Text: router.TextInput(u.text); break;
                case UiInput::Kind::Key: router.KeyDown(static_cast<ui::UiKey>(u.key)); break;
            }
        }
        for (const ActionChange& a : f.actions) actions_[replay_.names[a.name]] = {a.held, a.pressed, a.released};
        for (const AxisChange& a : f.axes) axes_[replay_.names[a.name]] = a.value;
    }
    // The whole state each frame: whatever else fed it since (a window's own devices) is overruled.
    input.Clear();
    for (const auto& [name, state] : actions_)
        if (state != InputState::Action{}) input.SetAction(name, state);
    for (const auto& [name, value] : axes_) input.SetAxis(name, value);
    // Typed text lasts one frame; repeating it would type it again.
    input.SetText(repeat_ == 0 ? f.text : std::string());
    const float dt = f.dt;
    ++played_;
    if (++repeat_ >= f.count) {
        repeat_ = 0;
        ++record_;
    }
    return dt;
}

} // namespace platform::replay
