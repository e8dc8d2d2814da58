/*
 * Forwards reachability queries to the platform and filters log messages by the debug flag.
 */
#include "game/ads/UtilsSdk.h"

#include "platform/core/Log.h"
#include "platform/http/Reachability.h"

bool UtilsSdk::isInternetConnected() { return platform::Reachability::IsReachable(); }

void UtilsSdk::Log(std::string_view message) {
    if (isDebugOn) platform::Log::Info(message);
}
