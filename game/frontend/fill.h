#pragma once
// Two images that fill in turns on the loading screen: `fill` grows its image while the shared
// flag `run` is true, `fill1` (fill1.h) while it is false. Each, when its image is full (or it is
// not its turn), empties the image, hands the turn over and, 0.9 s of real time later, takes it
// back.
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"

class fill : public platform::Component {
    BL_COMPONENT(fill)
public:
    static inline bool run = false;

    platform::Ref<platform::ui::Image> my1;
    float Speed = 0.01f; // fill per second

    void OnEnable() override;
    void OnUpdate() override;

    // One frame of either image: `growsWhile` is the value of `run` that makes it the image's turn.
    static void Step(platform::Component& owner, platform::ui::Image& image, float speed, bool growsWhile);

private:
    bool RunField() const { return run; }
    void SetRunField(bool v) { run = v; }
};
