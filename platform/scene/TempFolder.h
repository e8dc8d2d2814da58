#pragma once
// A fresh folder under the system's temp folder for one test, removed with its contents at the end.
#include <filesystem>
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

} // namespace platform::testing
