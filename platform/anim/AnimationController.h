#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/anim/AnimStateMachine.h"
#include "platform/scene/Component.h"

namespace platform {

class PoseDriver;

enum class IKGoal { LeftHand, RightHand, LeftFoot, RightFoot };

// Animation controller of a model: parameters, triggers and named states (an AnimStateMachine),
// stepped once per frame after the timed routines, in scaled time; then the pose drivers on the
// same object pose the model, then the inverse-kinematics pass runs.
//
// IK pass: the goal weights are set to 0, every active component of the object gets
// OnIKPass(0) once (that is where goals are set), and the pose drivers apply the goals (when
// no goal has a weight there is nothing to apply, and they are not called). The look-at goal
// (where the model looks and points what it holds) is set in the same pass and read by the pose
// drivers as they pose the next step, so a hold aimed at it is in place before the limbs reach
// for it.
// A disabled controller holds its pose: no state time passes and no IK pass runs.
class AnimationController : public Component {
    BL_COMPONENT(AnimationController)
public:
    float speed = 1.0f;            // multiplies the state clock, >= 0
    bool ikPass = true;            // run the inverse-kinematics pass each frame
    bool ignoreTimeScale = false;  // step in unscaled time (menus animated while the game is frozen)

    AnimStateMachine& machine() { return machine_; }
    const AnimStateMachine& machine() const { return machine_; }

    void SetInteger(const std::string& name, int value) { machine_.SetInteger(name, value); }
    int GetInteger(const std::string& name) const { return machine_.GetInteger(name); }
    void SetFloat(const std::string& name, float value) { machine_.SetFloat(name, value); }
    float GetFloat(const std::string& name) const { return machine_.GetFloat(name); }
    void SetBool(const std::string& name, bool value) { machine_.SetBool(name, value); }
    bool GetBool(const std::string& name) const { return machine_.GetBool(name); }
    void SetTrigger(const std::string& name) { machine_.SetTrigger(name); }
    void ResetTrigger(const std::string& name) { machine_.ResetTrigger(name); }
    void Play(const std::string& state) { machine_.Play(state); }

    const std::string& CurrentStateName() const { return machine_.CurrentState(); }
    bool IsInState(const std::string& name) const { return machine_.IsInState(name); }
    float NormalizedTime() const { return machine_.NormalizedTime(); }

    // IK goals in world space; weights 0..1 (0 leaves the animated pose, 1 reaches the goal).
    void SetIKPosition(IKGoal goal, glm::vec3 position) { Goal(goal).position = position; }
    void SetIKRotation(IKGoal goal, glm::quat rotation) { Goal(goal).rotation = rotation; }
    void SetIKPositionWeight(IKGoal goal, float weight);
    void SetIKRotationWeight(IKGoal goal, float weight);
    glm::vec3 GetIKPosition(IKGoal goal) const { return Goal(goal).position; }
    glm::quat GetIKRotation(IKGoal goal) const { return Goal(goal).rotation; }
    float GetIKPositionWeight(IKGoal goal) const { return Goal(goal).positionWeight; }
    float GetIKRotationWeight(IKGoal goal) const { return Goal(goal).rotationWeight; }

    // Look-at goal in world space; weight 0..1 (0: the animated pose, 1: fully turned to it).
    void SetLookAtPosition(glm::vec3 position) { lookAt_.position = position; }
    void SetLookAtWeight(float weight);
    glm::vec3 GetLookAtPosition() const { return lookAt_.position; }
    float GetLookAtWeight() const { return lookAt_.positionWeight; }

    // Frames stepped so far (0 while disabled), for drivers and tests.
    std::int64_t stepCount() const { return steps_; }
    // Seconds of the last step (before `speed` scales the state clock); 0 before the first.
    float stepDeltaTime() const { return stepDelta_; }

    // Steps the machine by dt seconds and runs the poses and the IK pass, as a frame does.
    void Step(float dt);

    void OnLateUpdate() override;

private:
    struct IKTarget {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        float positionWeight = 0.0f;
        float rotationWeight = 0.0f;
    };
    IKTarget& Goal(IKGoal g) { return goals_[static_cast<int>(g)]; }
    const IKTarget& Goal(IKGoal g) const { return goals_[static_cast<int>(g)]; }

    // What every step reads comes first; the goals, read only while one has a weight, last.
    std::int64_t steps_ = 0;
    float stepDelta_ = 0.0f;
    bool goalsWeighted_ = false; // some goal weight has been set above 0 since the last reset
    // The object's pose drivers and IK listeners, looked up again whenever its components change
    // (so one added during a step waits for the next); a listener that does not override
    // OnIKPass drops out after its first pass.
    std::uint64_t componentsVersion_ = 0;
    std::vector<PoseDriver*> drivers_;
    std::vector<Component*> listeners_;
    AnimStateMachine machine_;
    std::array<IKTarget, 4> goals_{};
    IKTarget lookAt_;
};

}  // namespace platform
