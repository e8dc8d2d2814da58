#pragma once
// Keeps the menu canvas at least as large as its reference layout in both directions: screens
// narrower than the reference (4:3) scale by width, wider ones (ultrawide) by height, so anchored
// content never overlaps and only the margins grow.
#include "platform/scene/Component.h"

class CanvasFit : public platform::Component {
    BL_COMPONENT(CanvasFit)
public:
    void OnEnable() override { Fit(); }
    void OnUpdate() override { Fit(); }

    // 0 (scale by width) below the reference aspect, 1 (by height) at or above it.
    static float MatchFor(float screenAspect, float referenceAspect);

private:
    void Fit();
};
