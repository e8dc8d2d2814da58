#pragma once
// One HTTP GET of an ad configuration document, whose outcome goes to a delegate component. The
// waiting routine belongs to the delegate (it stops if the delegate is destroyed); a handler
// delivers one outcome and is not reused. Create it with std::make_shared.
#include "game/ads/VoltaroNetworkHandlerDelegate.h"
#include "platform/http/Http.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Ref.h"

#include <memory>
#include <string>

class NetworkHandler : public std::enable_shared_from_this<NetworkHandler> {
public:
    explicit NetworkHandler(VoltaroNetworkHandlerDelegate* delegate);

    std::string url;
    std::string package; // declared by the SDK; the Package property does not store into it
    platform::Ref<VoltaroNetworkHandlerDelegate> networkDelegate;

    // Stage 1: the global document's URL; stage 2: the account document's; otherwise unchanged.
    void seturl();
    // The write-only property Package: sends the request when the network is reachable.
    void SetPackage(const std::string& value);
    void SendRequest();

    // Documents are small; anything bigger is refused by the transfer.
    static platform::HttpOptions RequestOptions();

private:
    platform::Routine WaitForRequest(std::shared_ptr<platform::HttpTransfer> request);
};
