/*
 * Fetches one configuration document and reports the outcome to a delegate. The caller runs seturl
 * first, which picks the address from Zephrolocal::xmltype, then SetPackage, which sends the
 * request if the network is reachable. WaitForRequest polls the transfer once per frame and ends
 * in one success or failure call.
 */
#include "game/ads/NetworkHandler.h"

#include "game/ads/AGameUtils.h"
#include "game/ads/UtilsSdk.h"
#include "game/ads/ZephroAds.h"
#include "game/ads/Zephrolocal.h"
#include "platform/core/Log.h"

#include <algorithm>

NetworkHandler::NetworkHandler(VoltaroNetworkHandlerDelegate* delegate) : networkDelegate(delegate) {}

platform::HttpOptions NetworkHandler::RequestOptions() {
    platform::HttpOptions o;
    o.totalTimeoutMs = static_cast<long>(AGameUtils::Settings().requestTimeout * 1000.0f);
    // Connecting gets at most 5 s and never more than the whole request: a 3 s timeout gives 3000
    // for both, a 20 s one gives 5000 and 20000.
    o.connectTimeoutMs = std::min(o.totalTimeoutMs, 5000L);
    o.maxBytes = 512u << 10;
    return o;
}

void NetworkHandler::seturl() {
    if (Zephrolocal::xmltype == 1)
        url = ZephroAds::UR;
    else if (Zephrolocal::xmltype == 2)
        url = ZephroAds::AUR;
}

void NetworkHandler::SetPackage(const std::string&) {
    if (UtilsSdk::isInternetConnected())
        SendRequest();
    else
        platform::Log::Info("Internet Not Available...");
}

void NetworkHandler::SendRequest() {
    auto request = platform::Http::Get(url, RequestOptions());
    UtilsSdk::Log("URL is: " + url);
    if (VoltaroNetworkHandlerDelegate* d = networkDelegate.get())
        d->StartRoutine("WaitForRequest", WaitForRequest(std::move(request)));
}

platform::Routine NetworkHandler::WaitForRequest(std::shared_ptr<platform::HttpTransfer> request) {
    // The routine keeps its handler alive until the outcome is delivered.
    const std::shared_ptr<NetworkHandler> self = shared_from_this();
    while (!request->done()) co_await platform::NextFrame();
    VoltaroNetworkHandlerDelegate* d = self->networkDelegate.get();
    // Released before the callback runs, so the handler no longer refers to its delegate by the
    // time the outcome arrives.
    self->networkDelegate.reset();
    if (!d) co_return;
    if (!request->ok()) {
        UtilsSdk::Log("WWW Error: " + request->error());
        d->NetworkCallFailure(request->error());
    } else if (request->body().find("site-info") != std::string::npos) {
        // A host's placeholder page: the document is not there.
        UtilsSdk::Log("URL is: " + self->url);
        d->NetworkCallFailure("No Ad File Found");
    } else {
        UtilsSdk::Log("WWW Ok!: " + request->body());
        d->NetworkCallSuccess(request->body());
    }
}
