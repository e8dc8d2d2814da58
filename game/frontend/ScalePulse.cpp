/*
 * Scales the object along a cosine wave, always computed from the size stored at enabling, so
 * rounding errors do not build up.
 */
#include "game/frontend/ScalePulse.h"

#include "platform/scene/Describe.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

#include <cmath>

BL_DEFINE_COMPONENT(ScalePulse, platform::Component)

void ScalePulse::Describe(platform::Describer<ScalePulse>& d) {
    d.Field("peak", &ScalePulse::peak);
    d.Field("period", &ScalePulse::period);
}

void ScalePulse::OnEnable() {
    base_ = transform().localScale();
    elapsed_ = 0.0f;
}

void ScalePulse::OnDisable() { transform().SetLocalScale(base_); }

void ScalePulse::OnUpdate() {
    elapsed_ += platform::Time::unscaledDeltaTime();
    const float phase = period > 0.0f ? std::fmod(elapsed_, period) / period : 0.0f;
    // Halfway through the period the swing is 1, giving 1.08 times the size by default.
    const float swing = 0.5f - 0.5f * std::cos(phase * 6.2831853f); // 0 -> 1 -> 0, smooth at both ends
    transform().SetLocalScale(base_ * (1.0f + (peak - 1.0f) * swing));
}
