#pragma once

#include <string>
#include <string_view>

namespace platform {

// Appends named events to a JSON-lines file, one object per line:
//   {"time":"2026-12-23T12:43:02.123Z","name":"level_started_GamePlay_1stMissoin_0"}
// Never throws; a failed write is reported through the return value and LastError().
class AnalyticsSink {
public:
    static constexpr size_t kMaxNameLength = 1024; // bytes; longer names are cut

    AnalyticsSink() = default;
    ~AnalyticsSink();
    AnalyticsSink(const AnalyticsSink&) = delete;
    AnalyticsSink& operator=(const AnalyticsSink&) = delete;

    // Opens `path` (e.g. "DATA_DIR/analytics.jsonl") for appending, creating it if needed.
    // Never blocks: anything that is not a regular file (a named pipe, a device, a folder) is
    // refused with LastError() saying so.
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return fd >= 0; }

    // Writes one event line with the current UTC time.
    bool Record(std::string_view name);

    const std::string& LastError() const { return lastError; }

private:
    std::string path;
    std::string lastError;
    int fd = -1;
};

} // namespace platform
