#pragma once
// The environment picker's "chosen" tags: each frame shows the tag of the environment the saved keys
// choose (the first of "Desert", "City", "Arabic", "Ship" set to 1; the desert when none is) and
// hides the others. The picker's selection frames come and go with its handlers (a locked
// environment's press hides them); the tag keeps what will be played in sight.
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <vector>

class EnvironmentMarks : public platform::Component {
    BL_COMPONENT(EnvironmentMarks)
public:
    // One tag per environment, in the order Desert, City, Arabic, Ship.
    std::vector<platform::Ref<platform::Object>> marks;

    void OnEnable() override;
    void OnUpdate() override;

    // 0..3 in the order above.
    static int ChosenIndex();

private:
    void Show();
};
