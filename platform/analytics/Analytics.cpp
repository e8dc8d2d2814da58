/*
 * Keeps the names of the current run's events in memory and passes them on to a file sink while
 * one is open. All calls share one process-wide state. Starting a run clears the list, whereas
 * Close shuts just the file, so the names stay readable afterwards.
 */
#include "platform/analytics/Analytics.h"

#include "platform/analytics/internal/AnalyticsSink.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace platform {

namespace {

struct State {
    AnalyticsSink sink;
    std::vector<std::string> events;
    bool reportedFailure = false;
};

State& S()
{
    static State state;
    return state;
}

void Report(const std::string& line)
{
    Log::Warning(line);
}

}  // namespace

void Analytics::Open(const std::string& dataDir)
{
    State& s = S();
    s.events.clear();
    s.reportedFailure = false;
    if (dataDir.empty()) {
        s.sink.Close();
        Report("Analytics: no data folder; events are kept in memory only");
        return;
    }
    if (!s.sink.Open(dataDir + "/analytics.jsonl"))
        Report("Analytics: " + s.sink.LastError() + "; events are kept in memory only");
}

void Analytics::OpenInMemory()
{
    State& s = S();
    s.sink.Close();
    s.events.clear();
    s.reportedFailure = false;
}

void Analytics::Close()
{
    S().sink.Close();
}

void Analytics::LogEvent(std::string_view name)
{
    State& s = S();
    // Stored before the sink is tried, so a failed write still leaves the name in memory.
    s.events.emplace_back(name);
    if (!s.sink.IsOpen()) return;  // never opened (tests) or already reported by Open
    if (!s.sink.Record(name) && !s.reportedFailure) {
        s.reportedFailure = true;  // once per run: a full disk would otherwise flood the log
        Report("Analytics: " + s.sink.LastError());
    }
}

const std::vector<std::string>& Analytics::EventsThisRun()
{
    // A reference to the live list: later events appear in it and the next Open empties it.
    return S().events;
}

bool Analytics::WasRecorded(std::string_view name)
{
    const auto& e = S().events;
    return std::find(e.begin(), e.end(), name) != e.end();
}

}  // namespace platform
