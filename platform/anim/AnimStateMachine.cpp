/*
 * Runs an animation controller's states: parameters are written by name, a step may switch state,
 * and the clocks then give phases and a blend weight. Adding states and transitions turns names
 * into indices and rebuilds a candidate list per state. Update walks the current state's slice of
 * that list, asks Holds about each entry and lets Enter make the switch. Value writes set
 * written_, while changes to states, transitions, the parameter list or the current state raise
 * version_; Quiet uses both to skip a search whose answer is known. Update does nothing until a
 * state has been added.
 */
#include "platform/anim/AnimStateMachine.h"

#include <algorithm>
#include <cmath>

namespace platform {

void AnimStateMachine::AddState(State state) {
    // The floor of 0.001 s keeps the divisions by length in NormalizedTime and PhaseAt away from
    // zero.
    state.length = std::max(state.length, 1e-3f);
    state.speed = std::max(state.speed, 0.0f);
    states.push_back(std::move(state));
    ResolveStates();
    if (states.size() == 1) Enter(0, 0.0f);
}

void AnimStateMachine::AddTransition(Transition transition) {
    ResolvedTransition r;
    r.from = transition.from.empty() ? kAny : IndexOf(transition.from);
    r.to = IndexOf(transition.to);
    // Conditions of all transitions lie end to end in conditions_, so the start is taken before
    // this transition's own are appended. Transitions with 1, 0 and 1 conditions get starts 0, 1,
    // 1.
    r.firstCondition = static_cast<int>(conditions_.size());
    r.conditionCount = static_cast<int>(transition.conditions.size());
    r.exitTime = transition.exitTime;
    r.duration = std::max(transition.duration, 0.0f);
    r.canTransitionToSelf = transition.canTransitionToSelf;
    // Makes the next Update search again, even if the previous one found nothing to take.
    ++version_;
    // A parameter a condition tests exists from now on; it reads 0 / false until written.
    for (const Condition& c : transition.conditions)
        conditions_.push_back({static_cast<int>(&ParameterNamed(c.parameter) - parameters_.data()), c.test, c.value});
    transitions.push_back(std::move(transition));
    resolved_.push_back(r);
    ListCandidates();
}

// Builds one flat list with a slice per state. Take states 0, 1, 2 and transitions 0→1, 1→2 and
// any→0, numbered 0 to 2: candidates_ becomes 2,0,2,1,2 and candidateStart_ 0,2,4,5. State 1 thus
// tries transition 2, then transition 1. The extra last entry closes the final slice.
void AnimStateMachine::ListCandidates() {
    candidates_.clear();
    candidateStart_.assign(states.size() + 1, 0);
    for (std::size_t state = 0; state < states.size(); ++state) {
        candidateStart_[state] = static_cast<int>(candidates_.size());
        for (int pass = 0; pass < 2; ++pass)
            for (std::size_t i = 0; i < resolved_.size(); ++i) {
                const ResolvedTransition& t = resolved_[i];
                // Leaving these out means Update cannot hand Enter a missing index, and a trigger
                // such a transition tests is not consumed.
                if (t.to == kMissing) continue;
                if (pass == 0 ? t.from == kAny : t.from == static_cast<int>(state))
                    candidates_.push_back(static_cast<int>(i));
            }
    }
    candidateStart_[states.size()] = static_cast<int>(candidates_.size());
}

// Runs over every transition again because a new state can supply a name that was missing. The
// candidate list depends on these indices, so it is rebuilt after them.
void AnimStateMachine::ResolveStates() {
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        const Transition& t = transitions[i];
        resolved_[i].from = t.from.empty() ? kAny : IndexOf(t.from);
        resolved_[i].to = IndexOf(t.to);
    }
    ListCandidates();
    currentIndex_ = IndexOf(current);
    previousIndex_ = IndexOf(previous);
    currentClock_ = ClockOf(currentIndex_);
    previousClock_ = ClockOf(previousIndex_);
    ++version_;
}

// Copies the values instead of pointing into states, so growth of that vector or a copy of the
// whole machine leaves the clocks valid. An index below 0 gives a clock with known false, which
// reads as phase 0.
AnimStateMachine::Clock AnimStateMachine::ClockOf(int index) const {
    const State* s = StateAt(index);
    return s ? Clock{true, s->loop, s->length, s->speed} : Clock{};
}

int AnimStateMachine::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return kMissing;
}

const AnimStateMachine::State* AnimStateMachine::Find(std::string_view name) const { return StateAt(IndexOf(name)); }

bool AnimStateMachine::HasState(std::string_view name) const { return Find(name) != nullptr; }

AnimStateMachine::Parameter* AnimStateMachine::FindParameter(std::string_view name) {
    for (Parameter& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

const AnimStateMachine::Parameter* AnimStateMachine::FindParameter(std::string_view name) const {
    return const_cast<AnimStateMachine*>(this)->FindParameter(name);
}

// The returned reference holds only until another parameter is added, since the vector may then
// move. A new parameter raises version_, which also keeps quietValues_ from being compared at a
// different size.
AnimStateMachine::Parameter& AnimStateMachine::ParameterNamed(std::string_view name) {
    if (Parameter* p = FindParameter(name)) return *p;
    parameters_.push_back(Parameter{std::string(name), {}});
    ++version_;
    return parameters_.back();
}

// Writing the value already stored leaves the machine quiet. Each name has a separate slot per
// type, so writing its integer does not touch its bool or trigger.
template <class V>
void AnimStateMachine::Write(V Values::*field, std::string_view name, V value) {
    V& stored = ParameterNamed(name).values.*field;
    if (stored == value) return;
    stored = value;
    written_ = true;
}

void AnimStateMachine::SetInteger(std::string_view name, int value) { Write(&Values::intValue, name, value); }
int AnimStateMachine::GetInteger(std::string_view name) const {
    const Parameter* p = FindParameter(name);
    return p ? p->values.intValue : 0;
}
void AnimStateMachine::SetFloat(std::string_view name, float value) { Write(&Values::floatValue, name, value); }
float AnimStateMachine::GetFloat(std::string_view name) const {
    const Parameter* p = FindParameter(name);
    return p ? p->values.floatValue : 0.0f;
}
void AnimStateMachine::SetBool(std::string_view name, bool value) { Write(&Values::boolValue, name, value); }
bool AnimStateMachine::GetBool(std::string_view name) const {
    const Parameter* p = FindParameter(name);
    return p && p->values.boolValue;
}
void AnimStateMachine::SetTrigger(std::string_view name) { Write(&Values::trigger, name, true); }
void AnimStateMachine::ResetTrigger(std::string_view name) {
    // Resetting an unknown trigger must not create a parameter, as Write would.
    if (FindParameter(name)) Write(&Values::trigger, name, false);
}
bool AnimStateMachine::IsTriggerSet(std::string_view name) const {
    const Parameter* p = FindParameter(name);
    return p && p->values.trigger;
}

bool AnimStateMachine::Holds(const ResolvedTransition& t) const {
    // A looping state's time counts on past 1, so an exit time of 2.5 means two and a half cycles.
    // One that does not loop is capped at 1, so a larger exit time is not reached there.
    if (t.exitTime >= 0.0f && NormalizedTime() < t.exitTime) return false;
    for (int i = t.firstCondition; i < t.firstCondition + t.conditionCount; ++i) {
        const ResolvedCondition& c = conditions_[static_cast<std::size_t>(i)];
        const Values& p = parameters_[static_cast<std::size_t>(c.parameter)].values;
        bool ok = false;
        switch (c.test) {
            case Test::Trigger: ok = p.trigger; break;
            case Test::Equals: ok = p.intValue == c.value; break;
            case Test::NotEquals: ok = p.intValue != c.value; break;
            case Test::Greater: ok = p.intValue > c.value; break;
            case Test::Less: ok = p.intValue < c.value; break;
            case Test::IsTrue: ok = p.boolValue; break;
            case Test::IsFalse: ok = !p.boolValue; break;
        }
        if (!ok) return false;
    }
    return true;
}

// The old state's time moves to previousTime before stateTime is cleared, so its pose carries on
// from where it was during the fade. A transition into the current state takes the same path and
// restarts its clock.
void AnimStateMachine::Enter(int state, float fadeSeconds) {
    previous = current;
    previousIndex_ = IndexOf(previous);
    previousClock_ = ClockOf(previousIndex_);
    previousTime = stateTime;
    current = states[static_cast<std::size_t>(state)].name;
    currentIndex_ = state;
    currentClock_ = ClockOf(state);
    stateTime = 0.0f;
    ++version_;
    // The very first state has nothing to fade from.
    fade = previous.empty() ? 0.0f : fadeSeconds;
    fadeTime = 0.0f;
}

// True when a new search would end like the last one. Suppose a bool goes true and back to false
// between two updates: written_ is set, but the values match the saved ones and the search is
// skipped.
bool AnimStateMachine::Quiet() {
    if (quietVersion_ != version_) return false;
    if (!written_) return true;
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (!(parameters_[i].values == quietValues_[i])) return false;
    written_ = false; // back to the values the search saw
    return true;
}

void AnimStateMachine::Update(float dt) {
    if (states.empty()) return;
    dt = std::max(dt, 0.0f);
    // Without an exit time among the candidates the outcome depends only on the state and the
    // parameters: when neither changed since an update that took nothing, nothing is taken now.
    if (!Quiet()) {
        const ResolvedTransition* taken = nullptr;
        bool timed = false;
        const std::size_t state = static_cast<std::size_t>(currentIndex_);
        for (int k = candidateStart_[state]; k < candidateStart_[state + 1]; ++k) {
            const ResolvedTransition& t = resolved_[static_cast<std::size_t>(candidates_[static_cast<std::size_t>(k)])];
            // Skipped before the exit time is noted, because it cannot be taken while this state
            // is current and so need not keep the search running.
            if (t.from == kAny && t.to == currentIndex_ && !t.canTransitionToSelf) continue;
            timed = timed || t.exitTime >= 0.0f;
            if (!Holds(t)) continue;
            taken = &t;
            break;
        }
        if (taken) {
            // Only triggers tested by the chosen transition are consumed; others stay set. No
            // write mark is needed, since Enter raises version_.
            for (int i = taken->firstCondition; i < taken->firstCondition + taken->conditionCount; ++i) {
                const ResolvedCondition& c = conditions_[static_cast<std::size_t>(i)];
                if (c.test == Test::Trigger) parameters_[static_cast<std::size_t>(c.parameter)].values.trigger = false;
            }
            Enter(taken->to, taken->duration);
        } else if (!timed) {
            quietVersion_ = version_;
            written_ = false;
            quietValues_.resize(parameters_.size());
            for (std::size_t i = 0; i < parameters_.size(); ++i) quietValues_[i] = parameters_[i].values;
        }
    }
    // The clocks move after the choice, so a state entered in this update already receives this
    // dt. Each state's speed scales its own clock but not the fade, which runs in the dt given.
    if (currentClock_.known) stateTime += dt * currentClock_.speed;
    if (previousClock_.known) previousTime += dt * previousClock_.speed;
    fadeTime += dt;
}

void AnimStateMachine::Play(std::string_view state) {
    if (const int index = IndexOf(state); index != kMissing) Enter(index, 0.0f);
}

float AnimStateMachine::NormalizedTime() const {
    if (!currentClock_.known) return 0.0f;
    float n = stateTime / currentClock_.length;
    return currentClock_.loop ? n : std::min(n, 1.0f);
}

// A looping clock keeps only the fraction, so 2.25 s of a 1 s cycle gives 0.25; otherwise the
// phase stops at 1.
float AnimStateMachine::PhaseAt(const Clock& clock, float time) {
    if (!clock.known) return 0.0f;
    float n = time / clock.length;
    return clock.loop ? n - std::floor(n) : std::min(n, 1.0f);
}

float AnimStateMachine::PhaseOf(std::string_view state, float time) const { return PhaseAt(IndexOf(state), time); }

float AnimStateMachine::BlendWeight() const {
    // A zero duration means the switch is immediate, and returning here avoids dividing by it.
    if (fade <= 0.0f || previous.empty()) return 1.0f;
    return std::clamp(fadeTime / fade, 0.0f, 1.0f);
}

}  // namespace platform
