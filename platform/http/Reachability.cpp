/*
 * Keeps one process-wide mode that either fixes the answer or, in Auto, has IsReachable walk the
 * system's interface list afresh, so a change of network shows on the next call.
 */
#include "platform/http/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace platform {

namespace {
NetworkMode g_mode = NetworkMode::Auto;
}

void Reachability::SetMode(NetworkMode mode) { g_mode = mode; }
NetworkMode Reachability::Mode() { return g_mode; }

std::optional<NetworkMode> Reachability::ParseMode(std::string_view text) {
    if (text == "auto") return NetworkMode::Auto;
    if (text == "offline") return NetworkMode::Offline;
    if (text == "online") return NetworkMode::Online;
    return std::nullopt;
}

bool Reachability::IsReachable() {
    if (g_mode != NetworkMode::Auto) return g_mode == NetworkMode::Online;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* a = list; a && !up; a = a->ifa_next) {
        // An interface can be listed without an address, so this is tested before the family is
        // read.
        if (!a->ifa_addr) continue;
        const int family = a->ifa_addr->sa_family;
        const unsigned flags = a->ifa_flags;
        up = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    // The loop only borrows nodes from the list, so one free after it covers both an early stop
    // and a full walk.
    freeifaddrs(list);
    return up;
}

}  // namespace platform
