/*
 * Registers a component with no fields to describe and no behaviour.
 */
#include "game/shooting/HeadShot.h"

#include "platform/scene/Describe.h"

BL_DEFINE_COMPONENT(HeadShot, platform::Component)

void HeadShot::Describe(platform::Describer<HeadShot>&) {}
