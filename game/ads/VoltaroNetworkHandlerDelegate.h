#pragma once
// What a NetworkHandler reports its one outcome to; the SDK controller (Zephrolocal) is one.
#include "platform/scene/Component.h"

#include <string>

class VoltaroNetworkHandlerDelegate : public platform::Component {
    BL_COMPONENT(VoltaroNetworkHandlerDelegate)
public:
    virtual void NetworkCallFailure(std::string message) = 0;
    virtual void NetworkCallSuccess(std::string text) = 0;
};
