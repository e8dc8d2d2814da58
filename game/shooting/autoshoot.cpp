#include "game/shooting/autoshoot.h"

#include "platform/scene/Describe.h"

platform::Ref<autoshoot> autoshoot::instance;

BL_DEFINE_COMPONENT(autoshoot, platform::Component)

void autoshoot::Describe(platform::Describer<autoshoot>& d) {
    d.Field("autoshot", &autoshoot::autoshot);
    d.Field("Once", &autoshoot::Once);
}

void autoshoot::OnStart() {
    instance = this;
    autoshot = false;
    Once = false;
}

bool autoshoot::HeadMark() { return instance && instance->Once; }
