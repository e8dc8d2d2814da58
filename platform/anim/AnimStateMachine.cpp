#include "platform/anim/AnimStateMachine.h"

#include <algorithm>
#include <cmath>

namespace platform {

void AnimStateMachine::AddState(State state) {
    state.length = std::max(state.length, 1e-3f);
    state.speed = std::max(state.speed, 0.0f);
    states.push_back(std::move(state));
    if (states.size() == 1) Enter(states.front().name, 0.0f);
}

void AnimStateMachine::AddTransition(Transition transition) { transitions.push_back(std::move(transition)); }

const AnimStateMachine::State* AnimStateMachine::Find(std::string_view name) const {
    auto it = std::find_if(states.begin(), states.end(), [&](const State& s) { return s.name == name; });
    return it == states.end() ? nullptr : &*it;
}

bool AnimStateMachine::HasState(std::string_view name) const { return Find(name) != nullptr; }

void AnimStateMachine::SetInteger(std::string_view name, int value) {
    if (auto it = ints.find(name); it != ints.end()) it->second = value;
    else ints.emplace(std::string(name), value);
}
int AnimStateMachine::GetInteger(std::string_view name) const {
    auto it = ints.find(name);
    return it == ints.end() ? 0 : it->second;
}
void AnimStateMachine::SetFloat(std::string_view name, float value) {
    if (auto it = floats.find(name); it != floats.end()) it->second = value;
    else floats.emplace(std::string(name), value);
}
float AnimStateMachine::GetFloat(std::string_view name) const {
    auto it = floats.find(name);
    return it == floats.end() ? 0.0f : it->second;
}
void AnimStateMachine::SetBool(std::string_view name, bool value) {
    if (auto it = bools.find(name); it != bools.end()) it->second = value;
    else bools.emplace(std::string(name), value);
}
bool AnimStateMachine::GetBool(std::string_view name) const {
    auto it = bools.find(name);
    return it != bools.end() && it->second;
}
void AnimStateMachine::SetTrigger(std::string_view name) {
    if (!triggers.contains(name)) triggers.emplace(name);
}
void AnimStateMachine::ResetTrigger(std::string_view name) {
    if (auto it = triggers.find(name); it != triggers.end()) triggers.erase(it);
}
bool AnimStateMachine::IsTriggerSet(std::string_view name) const { return triggers.contains(name); }

bool AnimStateMachine::Holds(const Transition& t) const {
    if (t.exitTime >= 0.0f && NormalizedTime() < t.exitTime) return false;
    for (const Condition& c : t.conditions) {
        // Looked up only for the integer tests: every controller checks its transitions each frame.
        auto v = [&] { return GetInteger(c.parameter); };
        bool ok = false;
        switch (c.test) {
            case Test::Trigger: ok = IsTriggerSet(c.parameter); break;
            case Test::Equals: ok = v() == c.value; break;
            case Test::NotEquals: ok = v() != c.value; break;
            case Test::Greater: ok = v() > c.value; break;
            case Test::Less: ok = v() < c.value; break;
            case Test::IsTrue: ok = GetBool(c.parameter); break;
            case Test::IsFalse: ok = !GetBool(c.parameter); break;
        }
        if (!ok) return false;
    }
    return true;
}

void AnimStateMachine::Enter(const std::string& name, float fadeSeconds) {
    previous = current;
    previousTime = stateTime;
    current = name;
    stateTime = 0.0f;
    fade = previous.empty() ? 0.0f : fadeSeconds;
    fadeTime = 0.0f;
}

void AnimStateMachine::Update(float dt) {
    if (states.empty()) return;
    dt = std::max(dt, 0.0f);
    const Transition* taken = nullptr;
    for (int pass = 0; pass < 2 && !taken; ++pass) {
        for (const Transition& t : transitions) {
            bool fromAny = t.from.empty();
            if (pass == 0 ? !fromAny : (fromAny || t.from != current)) continue;
            if (fromAny && t.to == current && !t.canTransitionToSelf) continue;
            if (!Holds(t) || !Find(t.to)) continue;  // conditions first: they rarely hold
            taken = &t;
            break;
        }
    }
    if (taken) {
        for (const Condition& c : taken->conditions)
            if (c.test == Test::Trigger) ResetTrigger(c.parameter);
        Enter(taken->to, std::max(taken->duration, 0.0f));
    }
    if (const State* s = Find(current)) stateTime += dt * s->speed;
    if (const State* p = Find(previous)) previousTime += dt * p->speed;
    fadeTime += dt;
}

void AnimStateMachine::Play(std::string_view state) {
    if (const State* s = Find(state)) Enter(s->name, 0.0f);
}

float AnimStateMachine::NormalizedTime() const {
    const State* s = Find(current);
    if (!s) return 0.0f;
    float n = stateTime / s->length;
    return s->loop ? n : std::min(n, 1.0f);
}

float AnimStateMachine::PhaseOf(std::string_view state, float time) const {
    const State* s = Find(state);
    if (!s) return 0.0f;
    float n = time / s->length;
    return s->loop ? n - std::floor(n) : std::min(n, 1.0f);
}

float AnimStateMachine::BlendWeight() const {
    if (fade <= 0.0f || previous.empty()) return 1.0f;
    return std::clamp(fadeTime / fade, 0.0f, 1.0f);
}

}  // namespace platform
