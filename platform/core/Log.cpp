/*
 * Keeps one process-wide log state: a print level, a capture switch and the captured lines. Write
 * is where all levels meet; printing and capturing are decided separately, so a line too low to
 * print is still captured.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <deque>

namespace platform {
namespace {

struct LogState {
    LogLevel printLevel = LogLevel::Info;
    bool capturing = false;
    std::size_t maxLines = 100000;
    std::vector<std::string> lines;
};

// Built on first use, so logging works even during static initialisation elsewhere.
LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

} // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    if (level >= s.printLevel) {
        // The length is passed because a string_view need not end in a null.
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
    }
    if (s.capturing) {
        // Dropping the oldest half at once (50000 of 100000) spares moving the remaining lines on
        // every write.
        if (s.lines.size() >= s.maxLines && !s.lines.empty()) {
            s.lines.erase(s.lines.begin(), s.lines.begin() + static_cast<long>(s.lines.size() / 2));
        }
        s.lines.emplace_back(message);
    }
}

void Log::SetPrintLevel(LogLevel level) { State().printLevel = level; }
LogLevel Log::PrintLevel() { return State().printLevel; }

// Lines from an earlier capture stay until ClearCapture.
void Log::StartCapture(std::size_t maxLines) {
    State().capturing = true;
    State().maxLines = maxLines == 0 ? 1 : maxLines;
}
void Log::StopCapture() { State().capturing = false; }
bool Log::Capturing() { return State().capturing; }
const std::vector<std::string>& Log::Captured() { return State().lines; }
void Log::ClearCapture() { State().lines.clear(); }

bool Log::CapturedContains(std::string_view substring) {
    for (const std::string& line : State().lines) {
        if (line.find(substring) != std::string::npos) return true;
    }
    return false;
}

} // namespace platform
