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
// Runs `read`, which opens the named pipe `fifo`, on a thread of its own; true when it returned
// within `seconds`. When it did not, a writer is opened on the pipe so the blocked open() returns,
// and the thread is joined, so a reader that blocks fails its test instead of hanging it.
bool ReturnsWithoutBlocking(const std::filesystem::path& fifo, const std::function<void()>& read, double seconds = 5.0);

} // namespace platform::testing
