/*
 * Reduces the alert flags to a single mode by testing them in order of precedence, where the first
 * match returns, so reordering the tests changes the result.
 */
#include "game/ai/AlertMode.h"

AlertMode AlertModeOf(const AlertSigns& s) {
    const AlertMode unaware = s.patrolling ? AlertMode::Patrol : AlertMode::Idle;
    if (!s.hasTarget) return s.huntPlayer ? AlertMode::Alerted : unaware;
    if (s.targetVisible) return AlertMode::Attacking;
    // Strict: with `timeout` and `now` both 100 the search is already over.
    if (s.now < s.timeout) return AlertMode::Searching;
    if (s.heardPlayer || s.heardTarget || s.huntPlayer || s.damaged || s.pursueTarget) return AlertMode::Alerted;
    return unaware;
}

std::string_view AlertModeName(AlertMode m) {
    switch (m) {
        case AlertMode::Idle: return "idle";
        case AlertMode::Patrol: return "patrol";
        case AlertMode::Alerted: return "alerted";
        case AlertMode::Attacking: return "attacking";
        case AlertMode::Searching: return "searching";
    }
    // Reached only by a value outside the enum.
    return "idle";
}
