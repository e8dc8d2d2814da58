/*
 * Builds an event name from a level and its number, passes it to Send and logs a line once it was
 * accepted. Send turns an exception into a false result, so the callers merely skip their success
 * line and carry on.
 */
#include "game/mission/CustomAnalytics.h"

#include "platform/analytics/Analytics.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <exception>

using platform::Log;

namespace {

// Works on its own copy, so the caller's string keeps its blanks.
std::string Underscored(std::string text) {
    std::replace(text.begin(), text.end(), ' ', '_');
    return text;
}

// Sends one event; whatever goes wrong is logged, never raised.
bool Send(const std::string& name) {
    try {
        platform::Analytics::LogEvent(name);
        return true;
    } catch (const std::exception& e) {
        Log::Debug(std::string("Analytics: Error in Analytics: ") + e.what());
    } catch (...) {
        Log::Debug("Analytics: Error in Analytics: unknown error");
    }
    return false;
}

}  // namespace

std::string CustomAnalytics::StartedName(const std::string& level, const std::string& levelNo) {
    // "Desert City" and "3" give "level_started_Desert City_3".
    return "level_started_" + level + "_" + levelNo;
}
std::string CustomAnalytics::FailedName(const std::string& level, const std::string& levelNo) {
    // "Desert City" and "3" give "level_failed_Desert_City_3"; levelNo goes in unchanged.
    return "level_failed_" + Underscored(level) + "_" + levelNo;
}
std::string CustomAnalytics::CompletedName(const std::string& level, const std::string& levelNo) {
    return "level_completed_" + Underscored(level) + "_" + levelNo;
}

void CustomAnalytics::logLevelStarted(const std::string& level, const std::string& levelNo) {
    // Logged before sending, so it appears even when the event fails.
    Log::Debug("level  " + level);
    if (!Send(StartedName(level, levelNo))) return;
    Log::Debug("Analytics: level_started" + level + "_" + levelNo);
    Log::Debug("Analytics: logLevelStarted:" + level + ":" + levelNo);
}

void CustomAnalytics::logLevelFailed(const std::string& level, const std::string& levelNo) {
    // Built once, so the logged name is exactly the one sent.
    const std::string name = FailedName(level, levelNo);
    if (Send(name)) Log::Debug("Analytics: " + name);
}

void CustomAnalytics::logLevelCompleted(const std::string& level, const std::string& levelNo) {
    const std::string name = CompletedName(level, levelNo);
    if (Send(name)) Log::Debug("Analytics: " + name);
}
