#pragma once

#include <string>
#include <vector>

namespace platform {

// Hands an already-vetted URL to something that shows it (see UrlPolicy for the vetting).
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // True when the hand-over started; the page itself may still fail to show.
    virtual bool Open(const std::string& url) = 0;
};

// Starts the desktop's opener program with the URL as its one argument: no shell involved.
class DesktopUrlOpener final : public UrlOpener {
public:
    explicit DesktopUrlOpener(std::string program = "xdg-open") : program(std::move(program)) {}
    bool Open(const std::string& url) override;

private:
    std::string program;
};

// Headless twin: remembers what would have been opened.
class NullUrlOpener final : public UrlOpener {
public:
    bool Open(const std::string& url) override
    {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

}  // namespace platform
