/*
 * Switches the listed objects through one helper that passes over empty references, and hides them
 * once more on destruction in case disabling has shown them.
 */
#include "game/ads/BannerOff.h"

#include "platform/scene/Describe.h"

BL_DEFINE_COMPONENT(BannerOff, platform::Component)

void BannerOff::Describe(platform::Describer<BannerOff>& d) { d.Field("bannerad", &BannerOff::bannerad); }

void BannerOff::SetAll(bool active) {
    for (auto& o : bannerad)
        if (platform::Object* obj = o.get()) obj->SetActive(active);
}

void BannerOff::OnEnable() { SetAll(false); }
void BannerOff::OnDisable() { SetAll(true); }
void BannerOff::OnDestroy() { SetAll(false); }
