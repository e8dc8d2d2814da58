#pragma once
// The analytics logger every screen reports to: each call becomes one named event of the analytics
// service, with no parameters; the name carries the two strings. Failures are written to the debug
// log and never reach the caller.
#include <string>

class CustomAnalytics {
public:
    // "level_started_" + level + "_" + levelNo (blanks kept).
    static void logLevelStarted(const std::string& level, const std::string& levelNo);
    // "level_failed_" + level with every blank replaced by "_" + "_" + levelNo.
    static void logLevelFailed(const std::string& level, const std::string& levelNo);
    // "level_completed_" + level with every blank replaced by "_" + "_" + levelNo.
    static void logLevelCompleted(const std::string& level, const std::string& levelNo);

    // The event names the three calls send.
    static std::string StartedName(const std::string& level, const std::string& levelNo);
    static std::string FailedName(const std::string& level, const std::string& levelNo);
    static std::string CompletedName(const std::string& level, const std::string& levelNo);
};
