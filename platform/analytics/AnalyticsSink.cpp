#include "platform/analytics/internal/AnalyticsSink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace platform {

namespace {

std::string UtcTimeMs()
{
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t secs = system_clock::to_time_t(now);
    auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    gmtime_r(&secs, &tm);
    char buf[40];
    size_t n = std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
    std::snprintf(buf + n, sizeof buf - n, ".%03dZ", int(ms));
    return buf;
}

}  // namespace

AnalyticsSink::~AnalyticsSink()
{
    Close();
}

bool AnalyticsSink::Open(const std::string& filePath)
{
    Close();
    path = filePath;
    // Non-blocking, so a named pipe or a device in the file's place cannot stall the start of the
    // game in open(); anything but a regular file is then refused.
    fd = ::open(filePath.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd < 0 && (errno == EACCES || errno == EPERM)) {
        // A file this process may append to but not read.
        fd = ::open(filePath.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
    }
    if (fd < 0) {
        lastError = errno == EISDIR ? "cannot use " + filePath + ": not a regular file"
                                    : "cannot open " + filePath + ": " + std::strerror(errno);
        return false;
    }
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        Close();
        lastError = "cannot use " + filePath + ": not a regular file";
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // A run that ended inside a line (a crash, a full disk) or a damaged file leaves no newline at
    // the end; this run's first event then starts a line of its own instead of joining that one.
    char last = '\n';
    if (st.st_size > 0 && ::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n') (void)!::write(fd, "\n", 1);
    return true;
}

void AnalyticsSink::Close()
{
    if (fd >= 0) ::close(fd);
    fd = -1;
}

bool AnalyticsSink::Record(std::string_view name)
{
    if (fd < 0) {
        lastError = path.empty() ? "no analytics file is open" : "cannot write " + path;
        return false;
    }
    std::string line;
    try {
        nlohmann::json event = {{"time", UtcTimeMs()}, {"name", std::string(name.substr(0, kMaxNameLength))}};
        line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    } catch (const std::exception& e) {
        lastError = std::string("cannot encode the event: ") + e.what();
        return false;
    }
    line += '\n';
    // One write per line: with O_APPEND, lines of concurrent writers never interleave.
    ssize_t n = ::write(fd, line.data(), line.size());
    if (n != ssize_t(line.size())) {
        lastError = "cannot write " + path + ": " + (n < 0 ? std::strerror(errno) : "short write");
        return false;
    }
    return true;
}

}  // namespace platform
