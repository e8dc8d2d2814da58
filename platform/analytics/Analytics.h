#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class AnalyticsSink;

// The process-wide analytics service: records events by name into DATA_DIR/analytics.jsonl.
// Failures go to the log; callers never see them. The names recorded since Open() are kept
// in memory too, so scenario scripts can check what this run sent.
class Analytics {
public:
    // Starts a run writing to DATA_DIR/analytics.jsonl; an empty `dataDir` keeps events in memory.
    static void Open(const std::string& dataDir);
    static void Close();
    // A run that keeps its events in memory only (tests).
    static void OpenInMemory();

    static void LogEvent(std::string_view name);

    static const std::vector<std::string>& EventsThisRun();
    static bool WasRecorded(std::string_view name);
};

}  // namespace platform
