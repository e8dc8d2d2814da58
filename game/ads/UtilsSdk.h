#pragma once
// The ad SDK's small services: network reachability and its own debug log.
#include <string_view>

class UtilsSdk {
public:
    // SDK logging; set by ZephroAds::setConfig.
    static inline bool isDebugOn = false;

    // True when the device reports the network reachable (a deployment setting can force the answer).
    static bool isInternetConnected();
    // Writes to the debug log, only while isDebugOn is set.
    static void Log(std::string_view message);
};
