#pragma once
// Debug log with levels, written to stderr and to an optional in-memory capture that tests and the
// scenario runner read ("expect log").
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

class Log {
public:
    static void Write(LogLevel level, std::string_view message);
    static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }

    // Lines below this level are not printed to stderr (they are still captured).
    static void SetPrintLevel(LogLevel level);
    static LogLevel PrintLevel();

    // Capture keeps every line written since it was started, at every level; at most `maxLines`
    // (oldest dropped) so a long headless run cannot grow without bound.
    static void StartCapture(std::size_t maxLines = 100000);
    static void StopCapture();
    static bool Capturing();
    static const std::vector<std::string>& Captured();
    static bool CapturedContains(std::string_view substring);
    static void ClearCapture();
};

} // namespace platform
