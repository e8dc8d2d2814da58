#pragma once
// A marker some character models carry on their head part; it does nothing by itself (the head is
// recognised by its LocationDamage head-shot sound and by its part name).
#include "platform/scene/Component.h"

class HeadShot : public platform::Component {
    BL_COMPONENT(HeadShot)
};
