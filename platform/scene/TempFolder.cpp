#include "platform/scene/TempFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace platform::testing {

TempFolder::TempFolder(std::string_view tag) {
    std::string pattern = (std::filesystem::temp_directory_path() / ("blackline-" + std::string(tag) + "-XXXXXX")).string();
    // mkdtemp overwrites the trailing X's in place, so it needs a writable, null-terminated
    // buffer.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) throw std::runtime_error("cannot create a temp folder from " + pattern);
    path_ = buffer.data();
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

bool MakeFifo(const std::filesystem::path& path) { return ::mkfifo(path.c_str(), 0600) == 0; }

bool ReturnsWithoutBlocking(const std::filesystem::path& fifo, const std::function<void()>& call, double seconds) {
    auto done = std::async(std::launch::async, call);
    if (done.wait_for(std::chrono::duration<double>(seconds)) == std::future_status::ready) {
        done.get();
        return true;
    }
    // Stand in at the other end until the blocked call returns: a reader drains what a blocked
    // writer sends (kept open meanwhile, so the writer gets no SIGPIPE), and a writer opened now and
    // then lets a blocked reader's open() return.
    const int drain = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    char sink[4096];
    while (done.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
        if (drain >= 0)
            while (::read(drain, sink, sizeof sink) > 0) {}
        const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) ::close(fd);
    }
    done.get();
    if (drain >= 0) ::close(drain);
    return false;
}

} // namespace platform::testing
