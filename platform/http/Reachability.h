#pragma once
// Whether the network is reachable, for the ad code's "is the internet connected" question. The
// check looks at the machine's interfaces (one that is up, not loopback, with an address), so it
// answers at once and sends nothing. The mode can force the answer: Offline for a deployment that
// must never fetch, Online for tests against a server on the loopback interface.
#include <optional>
#include <string_view>

namespace platform {

enum class NetworkMode { Auto, Offline, Online };

class Reachability {
public:
    static bool IsReachable();
    static void SetMode(NetworkMode mode);
    static NetworkMode Mode();
    // "auto", "offline", "online"; nullopt for anything else.
    static std::optional<NetworkMode> ParseMode(std::string_view text);
};

}  // namespace platform
