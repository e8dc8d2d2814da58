// PrefsStore::Open on a fuzzed prefs.db: a bad file must be moved aside and a clean store started,
// a readable one loaded; either way the store then takes a write and reads it back. Files live in
// a per-process folder under /dev/shm (tmpfs) when there is one, so each run stays fast.
#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path& Folder() {
    static const fs::path folder = [] {
        std::error_code ec;
        fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        fs::path f = base / ("blackline-fuzz-prefs-" + std::to_string(::getpid()));
        fs::create_directories(f);
        std::atexit([] { std::error_code e; fs::remove_all(Folder(), e); });
        return f;
    }();
    return folder;
}

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] { platform::Log::SetPrintLevel(platform::LogLevel::Error); return true; }();
    (void)quiet;
    const fs::path& folder = Folder();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) fs::remove_all(entry.path(), ec);
    const std::string path = (folder / "prefs.db").string();
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    platform::PrefsStore store;
    platform::PrefsStore::OpenReport report = store.Open(path);
    using Outcome = platform::PrefsStore::OpenOutcome;
    if (report.outcome != Outcome::Opened && report.outcome != Outcome::Created && report.outcome != Outcome::Recovered)
        Fail("unexpected open outcome " + std::to_string(int(report.outcome)) + ": " + report.message);
    if (report.outcome == Outcome::Recovered && !fs::exists(report.asidePath)) Fail("aside file missing: " + report.asidePath);
    if (!store.IsPersistent()) Fail("store not persistent: " + report.message);
    (void)store.GetInt("level");
    (void)store.GetFloat("volume");
    (void)store.GetString("name");
    if (!store.SetInt("fuzz.key", 7) || store.GetInt("fuzz.key") != 7) Fail("write failed: " + store.LastError());
    store.Close();
    // Whatever the first file was, the store now on disk opens as an ordinary store.
    platform::PrefsStore again;
    report = again.Open(path);
    if (report.outcome != Outcome::Opened || again.GetInt("fuzz.key") != 7)
        Fail("reopen: outcome " + std::to_string(int(report.outcome)) + ": " + report.message);
    again.Close();
    return 0;
}
