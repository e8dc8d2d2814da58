#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Parameters, named states and transitions of an animation controller, without any scene
// objects: the controller component steps it, pose drivers read it.
//
// Parameters are created on first write and read as 0 / false until then. A trigger stays set
// until a transition that tests it fires (which consumes it) or ResetTrigger clears it.
//
// Names are resolved once: transitions keep the indices of their states and parameters, so a
// frame's update compares integers. A machine has a handful of parameters; they are looked up by
// a scan of one small array. An update that found no transition is not repeated while the state
// and the parameters stay as they were and no candidate waits for an exit time.
class AnimStateMachine {
public:
    struct State {
        std::string name;
        float length = 1.0f;  // seconds of one cycle at speed 1, > 0
        bool loop = true;     // a state that does not loop holds its last pose (normalised time 1)
        float speed = 1.0f;   // multiplies the state clock, >= 0
    };

    enum class Test { Trigger, Equals, NotEquals, Greater, Less, IsTrue, IsFalse };

    struct Condition {
        std::string parameter;
        Test test = Test::Trigger;
        int value = 0;  // compared with an integer parameter (Equals .. Less)
    };

    struct Transition {
        std::string from;  // anyState: taken from every state
        std::string to;
        std::vector<Condition> conditions;  // all must hold; an empty list always holds
        float exitTime = -1.0f;   // normalised time the state must have reached; < 0: any time
        float duration = 0.15f;   // crossfade seconds, >= 0
        bool canTransitionToSelf = false;  // for anyState transitions into the current state
    };

    static constexpr std::string_view anyState{};

    // The first state added is the default state, entered at once.
    void AddState(State state);
    void AddTransition(Transition transition);
    bool HasState(std::string_view name) const;
    bool HasStates() const { return !states.empty(); }

    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;

    // Advances by dt seconds (>= 0): takes at most one transition (anyState ones first, then the
    // current state's, each in the order added), then moves the state clocks on.
    void Update(float dt);
    // Jumps to a state from its start, without a crossfade. Unknown names are ignored.
    void Play(std::string_view state);

    // "" while there are no states.
    const std::string& CurrentState() const { return current; }
    bool IsInState(std::string_view name) const { return current == name; }
    float StateTime() const { return stateTime; }  // seconds since the state was entered, times its speed
    // Cycles of the state played: grows past 1 in a looping state, stays at 1 in one that does not.
    float NormalizedTime() const;
    // Cycle phase in [0, 1] of the current state (for poses).
    float Phase() const { return PhaseAt(currentClock_, stateTime); }

    // During a crossfade: the state being left and its clock; BlendWeight() is the current
    // state's share, rising from 0 to 1 over the transition's duration, 1 when no fade runs.
    const std::string& PreviousState() const { return previous; }
    float PreviousPhase() const { return PhaseAt(previousClock_, previousTime); }
    float BlendWeight() const;

    float PhaseOf(std::string_view state, float time) const;

private:
    // One name's values; a name read as a type it was never written as reads 0 / false.
    struct Values {
        int intValue = 0;
        float floatValue = 0.0f;
        bool boolValue = false;
        bool trigger = false;
        bool operator==(const Values&) const = default;
    };
    struct Parameter {
        std::string name;
        Values values;
    };
    struct ResolvedCondition {
        int parameter = 0;  // index into parameters
        Test test = Test::Trigger;
        int value = 0;
    };
    // A transition's states as indices: from is kAny for an anyState transition, kMissing (like to)
    // when no state has that name yet.
    static constexpr int kAny = -1;
    static constexpr int kMissing = -2;
    struct ResolvedTransition {
        int from = kMissing;
        int to = kMissing;
        int firstCondition = 0;  // into conditions_
        int conditionCount = 0;
        float exitTime = -1.0f;
        float duration = 0.0f;
        bool canTransitionToSelf = false;
    };

    int IndexOf(std::string_view state) const;  // the first state of that name, else kMissing
    const State* Find(std::string_view name) const;
    const State* StateAt(int index) const { return index >= 0 ? &states[static_cast<std::size_t>(index)] : nullptr; }
    // What a frame needs of the current and the previous state, kept beside the clocks.
    struct Clock {
        bool known = false;
        bool loop = true;
        float length = 1.0f;
        float speed = 1.0f;
    };
    Clock ClockOf(int index) const;
    Parameter* FindParameter(std::string_view name);
    const Parameter* FindParameter(std::string_view name) const;
    Parameter& ParameterNamed(std::string_view name);  // created when missing
    bool Quiet();  // nothing an update tests has changed since one that took nothing
    template <class V>
    void Write(V Values::*field, std::string_view name, V value);
    void ResolveStates();  // after a state is added: names that were missing may name it now
    void ListCandidates();
    bool Holds(const ResolvedTransition& t) const;
    void Enter(int state, float fade);
    static float PhaseAt(const Clock& clock, float time);
    float PhaseAt(int state, float time) const { return PhaseAt(ClockOf(state), time); }

    // Read and written every frame: together, first.
    // Bumped by every change of the states, the transitions, the parameter list or the state.
    std::uint64_t version_ = 1;
    // At the last update that took nothing (and waited for no exit time): the version and the
    // parameters' values, so values changed and changed back within a frame cost no new search.
    std::uint64_t quietVersion_ = 0;
    bool written_ = false;  // a parameter's value changed since that update
    int currentIndex_ = kMissing;
    int previousIndex_ = kMissing;
    Clock currentClock_;
    Clock previousClock_;
    float stateTime = 0.0f;
    float previousTime = 0.0f;
    float fade = 0.0f;     // duration of the running crossfade
    float fadeTime = 0.0f; // time into it

    std::vector<State> states;
    std::vector<Transition> transitions;
    std::vector<ResolvedTransition> resolved_;  // one per transition, same order
    // Per state, the transitions an update tries there, in the order it tries them (the anyState
    // ones, then the state's own; none to a missing state): candidates_[candidateStart_[s] ...).
    std::vector<int> candidates_;
    std::vector<int> candidateStart_;
    std::vector<ResolvedCondition> conditions_;
    std::vector<Parameter> parameters_;
    std::vector<Values> quietValues_;
    std::string current;
    std::string previous;
};

}  // namespace platform
