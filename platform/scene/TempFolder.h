#pragma once
// A fresh folder under the system's temp folder for one test, removed with its contents at the end.
#include <filesystem>
#include <functional>
#include <string_view>

namespace platform::testing {

class TempFolder {
public:
    explicit TempFolder(std::string_view tag = "test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Makes a named pipe at `path` (false when it cannot).
bool MakeFifo(const std::filesystem::path& path);
// Runs `call`, which may open the named pipe `fifo`, on a thread of its own; true when it returned
// within `seconds`. When it did not, the other end of the pipe is opened until the blocked call
// returns and the thread is joined, so code that blocks on the pipe fails its test instead of
// hanging it.
bool ReturnsWithoutBlocking(const std::filesystem::path& fifo, const std::function<void()>& call, double seconds = 5.0);

} // namespace platform::testing
