#pragma once

#include <functional>

#include "platform/scene/Component.h"

namespace platform {

class Object;

// Animates an object's local scale along one axis (or all three) from its current value to a
// target over a duration in scaled time (unscaled when ignoreTimeScale), then removes itself.
// It runs while its object is active; a frozen game (time scale 0) holds it.
class ScaleTween : public Component {
    BL_COMPONENT(ScaleTween)
public:
    enum class Axis { X, Y, Z, All };
    enum class Ease { Linear, OutQuad, InOutQuad, OutBack };

    // Starts a tween on target, replacing a running one on the same axis of that object.
    // duration: seconds, <= 0 sets the scale at once (on the next frame step).
    static ScaleTween& Start(Object& target, Axis axis, float to, float duration, Ease ease = Ease::Linear);
    static ScaleTween& ScaleX(Object& target, float to, float duration) { return Start(target, Axis::X, to, duration); }

    Axis axis = Axis::X;
    Ease ease = Ease::Linear;
    float to = 1.0f;
    float duration = 0.0f;
    bool ignoreTimeScale = false;
    std::function<void()> onComplete;  // called once, when the target value is reached

    bool IsRunning() const { return running_; }
    // 0..1 of the duration.
    float progress() const;
    // Stops where it is, without onComplete.
    void Cancel();

    static float Apply(Ease ease, float t);

    void OnUpdate() override;

private:
    float elapsed_ = 0.0f;
    float from_[3] = {1.0f, 1.0f, 1.0f};
    bool running_ = true;
    bool fromTaken_ = false;
};

}  // namespace platform
