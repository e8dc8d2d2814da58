/*
 * Holds the process-wide settings in one static State that the setters write and the getters read,
 * without any locking. The data and assets folders are worked out on first read and then kept, so
 * a change to the environment after that has no effect until Reset or the matching setter. OpenUrl
 * sends a URL through UrlPolicy first and hands only the resolved address to the opener. Refusals
 * and failures are logged, and the caller sees false or an empty path.
 */
#include "platform/app/App.h"

#include "platform/core/Log.h"
#include "platform/app/UrlOpener.h"
#include "platform/app/UrlPolicy.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace platform {

namespace {

// Placeholder until the game's configuration names its store; override with SetStoreWebAddress.
constexpr const char* kDefaultStoreWebAddress = "https://store.example/apps/";

// Relative, so AdoptOldSaves resolves it against the working folder at the time of the call.
constexpr const char* kOldRelativeDataDir = "blackline-data";

// The member defaults are the start-up state that Reset goes back to.
struct State {
    std::string dataDir;
    // Set by a non-empty SetDataDir; a folder chosen that way never takes in old saves.
    bool dataDirGiven = false;
    // True once DataDir has tried to prepare the folder, whether or not that worked.
    bool dataDirReady = false;
    std::string assetsDir;
    std::unique_ptr<UrlOpener> opener;
    std::string storeWebAddress = kDefaultStoreWebAddress;
    bool quit = false;
    int targetFrameRate = -1;
    bool keepAwake = false;
    bool focused = true;
    RuntimePlatform platform = RuntimePlatform::Desktop;
    std::vector<std::string> installed;
};

// Built on the first call, so it also works during static initialisation. References handed out by
// DataDir, StreamingAssetsDir and StoreWebAddress point into this object and show later changes.
State& S()
{
    static State state;
    return state;
}

void Report(const std::string& line)
{
    Log::Warning(line);
}

// Applies the same absolute-path tests as DefaultDataDir: false means the folder there came from
// the account entry or was not found at all.
bool HasHome() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    return (xdg && xdg[0] == '/') || (home && home[0] == '/');
}

// Follows Linux's link to the running program; if it can't be read, "." makes later lookups
// relative to the working folder.
std::string ExecutableDir()
{
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : exe.parent_path().string();
}

}  // namespace

// Takes only absolute paths: with XDG_DATA_HOME "data" and HOME "/home/u" the result is
// "/home/u/.local/share/blackline". Creates nothing; an empty result means no home was found.
std::string App::DefaultDataDir()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/blackline";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.local/share/blackline";
    // Without HOME (a service, `env -i`) the account's home still holds the saves; a folder
    // relative to wherever the game was started from would scatter them, or land them in the
    // installation when started from there.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r returns 0 with a null result when the user has no entry, so both are checked.
    // pw_dir points into buffer and must be copied into the string before returning.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] == '/')
        return std::string(found->pw_dir) + "/.local/share/blackline";
    return "";
}

const std::string& App::DataDir()
{
    State& s = S();
    if (!s.dataDirReady) {
        // Marked before the attempt, so a failure is logged once and later calls return the empty
        // path without trying again.
        s.dataDirReady = true;
        if (s.dataDir.empty()) s.dataDir = DefaultDataDir();
        if (s.dataDir.empty()) {
            Report("App: no home folder to keep the data in; this run keeps it in memory");
            return s.dataDir;
        }
        std::error_code ec;
        std::filesystem::create_directories(s.dataDir, ec);
        if (ec || !std::filesystem::is_directory(s.dataDir, ec)) {
            Report("App: cannot use data folder " + s.dataDir + " (" + ec.message() + ")");
            s.dataDir.clear();
            return s.dataDir;
        }
        // Builds before this one kept the saves in "blackline-data" under the working folder when
        // HOME was unset; such a player finds them again in the account's folder.
        if (!s.dataDirGiven && !HasHome()) AdoptOldSaves(kOldRelativeDataDir, s.dataDir);
    }
    return s.dataDir;
}

// prefs.db in the target doubles as the mark that adoption is done, so a repeated call returns
// false at the first checks. The target folder must exist already.
bool App::AdoptOldSaves(const std::string& oldDir, const std::string& dataDir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path from = fs::absolute(oldDir, ec), to = dataDir;
    if (ec || !fs::is_regular_file(from / "prefs.db", ec) || fs::exists(to / "prefs.db", ec)) return false;
    if (fs::equivalent(from, to, ec)) return false;
    std::vector<std::string> copied;
    for (const char* name : {"prefs.db-wal", "analytics.jsonl", "prefs.db"}) {
        // The log and the analytics file are optional; only prefs.db was required above.
        if (!fs::is_regular_file(from / name, ec)) continue;
        // The store file last: a copy cut short leaves no prefs.db here, so the next start tries again.
        if (!fs::copy_file(from / name, to / name, fs::copy_options::overwrite_existing, ec)) {
            Report("App: cannot copy the old save " + (from / name).string() + " (" + ec.message() + ")");
            for (const std::string& done : copied) fs::remove(to / done, ec);
            return false;
        }
        copied.push_back(name);
    }
    Log::Info("App: copied the saves of " + from.string() + " into " + to.string() + " (the old folder is kept)");
    return true;
}

// An empty dir goes back to the default folder. The next DataDir call prepares the folder again,
// and the flag is read before the move because dir has no certain content afterwards.
void App::SetDataDir(std::string dir)
{
    S().dataDirGiven = !dir.empty();
    S().dataDir = std::move(dir);
    S().dataDirReady = false;
}

// The folder must come without a trailing slash: the parent of "/opt/g/bin" is "/opt/g", but that
// of "/opt/g/bin/" is "/opt/g/bin". When neither place exists the path beside the executable is
// returned anyway, so a result is no proof that the folder is there.
std::string App::FindStreamingAssets(const std::string& executableDir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path beside = fs::path(executableDir) / "StreamingAssets";
    if (fs::is_directory(beside, ec)) return beside.string();
    // Installed: PREFIX/bin/blackline reads PREFIX/share/blackline/StreamingAssets.
    const fs::path shared = fs::path(executableDir).parent_path() / "share" / "blackline" / "StreamingAssets";
    if (fs::is_directory(shared, ec)) return shared.string();
    return beside.string();
}

const std::string& App::StreamingAssetsDir()
{
    State& s = S();
    // Empty means not looked up yet, so setting an empty folder brings the search back.
    if (s.assetsDir.empty()) s.assetsDir = FindStreamingAssets(ExecutableDir());
    return s.assetsDir;
}

void App::SetStreamingAssetsDir(std::string dir)
{
    S().assetsDir = std::move(dir);
}

UrlOpener& App::Opener()
{
    State& s = S();
    // Created only when needed, so a replacement installed earlier means no desktop opener is
    // built; installing null leads back here.
    if (!s.opener) s.opener = std::make_unique<DesktopUrlOpener>();
    return *s.opener;
}

void App::SetUrlOpener(std::unique_ptr<UrlOpener> opener)
{
    // Destroys the previous opener, which ends any reference obtained from Opener.
    S().opener = std::move(opener);
}

bool App::OpenUrl(std::string_view url)
{
    std::string why;
    std::optional<std::string> target = UrlPolicy::Resolve(url, S().storeWebAddress, why);
    if (!target) {
        // Cut to 200 characters so an oversized URL can't flood the log.
        Report("App: refused to open URL \"" + std::string(url.substr(0, 200)) + "\": " + why);
        return false;
    }
    if (!Opener().Open(*target)) {
        Report("App: could not start the URL opener for " + *target);
        return false;
    }
    return true;
}

void App::SetStoreWebAddress(std::string address)
{
    // A refused address leaves the one set earlier in force.
    if (!UrlPolicy::IsWebUrl(address)) {
        Report("App: ignored store web address \"" + address + "\" (not an http or https URL)");
        return;
    }
    S().storeWebAddress = std::move(address);
}

const std::string& App::StoreWebAddress()
{
    return S().storeWebAddress;
}

void App::Quit() { S().quit = true; }
bool App::QuitRequested() { return S().quit; }

void App::SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }
int App::TargetFrameRate() { return S().targetFrameRate; }

void App::SetKeepScreenAwake(bool awake) { S().keepAwake = awake; }
bool App::KeepScreenAwake() { return S().keepAwake; }

void App::SetFocused(bool focused) { S().focused = focused; }
bool App::Focused() { return S().focused; }

RuntimePlatform App::Platform() { return S().platform; }
void App::SetPlatform(RuntimePlatform platform) { S().platform = platform; }

void App::SetInstalledPackages(std::vector<std::string> packages)
{
    S().installed = std::move(packages);
}

// Compares whole names, case included: "com.a" doesn't match an installed "com.a.b".
bool App::IsPackageInstalled(std::string_view packageId)
{
    const auto& list = S().installed;
    return std::find(list.begin(), list.end(), packageId) != list.end();
}

void App::Reset()
{
    // Also destroys the opener and forgets both folders, so the next use reads the environment
    // again. Files on disk stay.
    S() = State{};
}

}  // namespace platform
