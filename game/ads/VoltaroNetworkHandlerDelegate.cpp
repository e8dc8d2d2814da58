/*
 * Registers the two outcome operations by name; both are pure virtual, so invoking either one runs
 * the concrete subclass's handler.
 */
#include "game/ads/VoltaroNetworkHandlerDelegate.h"

#include "platform/scene/Describe.h"

BL_DEFINE_COMPONENT(VoltaroNetworkHandlerDelegate, platform::Component)

void VoltaroNetworkHandlerDelegate::Describe(platform::Describer<VoltaroNetworkHandlerDelegate>& d) {
    d.Op("NetworkCallFailure", &VoltaroNetworkHandlerDelegate::NetworkCallFailure);
    d.Op("NetworkCallSuccess", &VoltaroNetworkHandlerDelegate::NetworkCallSuccess);
}
