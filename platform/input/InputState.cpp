/*
 * Stores named actions, axes and typed text between the producers that write them and the game
 * that reads them. Press and Release derive one-frame edges from the held flag, and EndFrame
 * clears those edges and the text while held actions and axis values carry over. Names never set
 * read as not held, or as 0.
 */
#include "platform/input/InputState.h"

namespace platform {

InputState& InputState::Main()
{
    static InputState state;
    return state;
}

void InputState::Press(std::string_view action)
{
    auto [it, added] = actions.try_emplace(std::string(action));
    if (!it->second.held) it->second.pressed = true;  // a key repeat is not a new press
    it->second.held = true;
}

void InputState::Release(std::string_view action)
{
    auto it = actions.find(action);
    // Releasing something not held leaves no edge, so WasReleased follows a real hold.
    if (it == actions.end() || !it->second.held) return;
    it->second.held = false;
    it->second.released = true;
}

void InputState::SetAction(std::string_view action, Action state) {
    auto it = actions.find(action);
    if (it == actions.end()) it = actions.emplace(std::string(action), Action{}).first;
    it->second = state;
}

void InputState::SetAxis(std::string_view axis, float value)
{
    axes.insert_or_assign(std::string(axis), value);
}

const InputState::Action* InputState::Find(std::string_view action) const
{
    auto it = actions.find(action);
    return it == actions.end() ? nullptr : &it->second;
}

bool InputState::IsHeld(std::string_view action) const
{
    const Action* a = Find(action);
    return a && a->held;
}

bool InputState::WasPressed(std::string_view action) const
{
    const Action* a = Find(action);
    return a && a->pressed;
}

bool InputState::WasReleased(std::string_view action) const
{
    const Action* a = Find(action);
    return a && a->released;
}

float InputState::Axis(std::string_view axis) const
{
    auto it = axes.find(axis);
    return it == axes.end() ? 0.0f : it->second;
}

void InputState::EndFrame()
{
    for (auto& [name, a] : actions) a.pressed = a.released = false;
    text.clear();
}

void InputState::AppendText(std::string_view utf8)
{
    // A piece that does not fit is dropped whole, so no UTF-8 sequence is cut: with 4090 bytes
    // stored, 10 more are ignored but 6 fit.
    if (text.size() + utf8.size() <= 4096) text += utf8;  // a frame's typing, not a paste bomb
}

void InputState::Clear()
{
    // Held actions vanish without a released edge, and a Release that comes later is ignored.
    actions.clear();
    axes.clear();
    text.clear();
}

}  // namespace platform
