/*
 * Restarts the opening animation at every enabling by setting the scale back and handing the rest
 * to a ScaleTween.
 */
#include "game/frontend/PanelPop.h"

#include "platform/anim/ScaleTween.h"
#include "platform/scene/Describe.h"
#include "platform/scene/Transform.h"

BL_DEFINE_COMPONENT(PanelPop, platform::Component)

void PanelPop::Describe(platform::Describer<PanelPop>& d) {
    d.Field("from", &PanelPop::from);
    d.Field("duration", &PanelPop::duration);
}

void PanelPop::OnEnable() {
    transform().SetLocalScale({from, from, 1.0f});
    auto& tween = platform::ScaleTween::Start(object(), platform::ScaleTween::Axis::All, 1.0f, duration,
                                              platform::ScaleTween::Ease::OutBack);
    // Lets a dialog opened while the time scale is 0 still reach full size.
    tween.ignoreTimeScale = true;
}
