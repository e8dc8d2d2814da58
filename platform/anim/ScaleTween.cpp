/*
 * Moves an object's scale from a stored start value to a target, one step per update. Start
 * cancels overlapping tweens, attaches a new component and records the start scale; OnUpdate adds
 * time, eases the progress and writes the affected axes. On finishing, the component destroys
 * itself and then reports completion.
 */
#include "platform/anim/ScaleTween.h"

#include <algorithm>

#include "platform/scene/Describe.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

namespace platform {

BL_DEFINE_COMPONENT(ScaleTween, Component)
void ScaleTween::Describe(Describer<ScaleTween>& d) {
    d.Field("axis", &ScaleTween::axis);
    d.Field("ease", &ScaleTween::ease);
    d.Field("to", &ScaleTween::to);
    d.Field("duration", &ScaleTween::duration);
    d.Field("ignoreTimeScale", &ScaleTween::ignoreTimeScale);
    d.Op("Cancel", &ScaleTween::Cancel);
}

ScaleTween& ScaleTween::Start(Object& target, Axis axis, float to, float duration, Ease ease) {
    // Axis::All overlaps each single axis. Cancelled tweens leave the scale where it was, so the
    // new one continues from there without a jump.
    for (ScaleTween* t : target.GetComponents<ScaleTween>())
        if (t->running_ && (t->axis == axis || t->axis == Axis::All || axis == Axis::All)) t->Cancel();
    ScaleTween& tween = target.AddComponent<ScaleTween>();
    tween.axis = axis;
    tween.to = to;
    tween.duration = duration;
    tween.ease = ease;
    glm::vec3 s = target.transform().localScale();
    std::copy(&s.x, &s.x + 3, tween.from_);
    tween.fromTaken_ = true;
    return tween;
}

float ScaleTween::Apply(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
        // Two half parabolas meeting at 0.5: 0.25 gives 0.125 and 0.75 gives 0.875.
        case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::OutBack: {
            // Overshoots by about 10% before settling.
            const float c1 = 1.70158f, c3 = c1 + 1.0f;
            float u = t - 1.0f;
            return 1.0f + c3 * u * u * u + c1 * u * u;
        }
    }
    return t;
}

// A duration of 0 or less counts as finished, which also avoids dividing by zero.
float ScaleTween::progress() const { return duration > 0.0f ? std::clamp(elapsed_ / duration, 0.0f, 1.0f) : 1.0f; }

void ScaleTween::Cancel() {
    if (!running_) return;
    running_ = false;
    Destroy(*this);
}

void ScaleTween::OnUpdate() {
    if (!running_) return;
    Transform& tr = transform();
    if (!fromTaken_) {  // made from scene data rather than Start()
        glm::vec3 s = tr.localScale();
        std::copy(&s.x, &s.x + 3, from_);
        fromTaken_ = true;
    }
    elapsed_ += ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    float k = Apply(ease, progress());
    // Read afresh so the other axes are written back unchanged and tweens on them can run
    // alongside.
    glm::vec3 s = tr.localScale();
    for (int i = 0; i < 3; ++i)
        if (axis == Axis::All || static_cast<int>(axis) == i) s[i] = from_[i] + (to - from_[i]) * k;
    tr.SetLocalScale(s);
    if (progress() >= 1.0f) {
        // Cleared before the callback, so a Start made from it does not cancel this tween.
        running_ = false;
        Destroy(*this);
        if (onComplete) onComplete();
    }
}

}  // namespace platform
