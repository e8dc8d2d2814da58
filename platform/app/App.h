#pragma once

#include "platform/app/RuntimePlatform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class UrlOpener;

// Process-wide application services: folders, URL opening, quitting, frame pacing hints and
// the platform identity. Plain state set at start-up from the command line; main thread only.
class App {
public:
    // The persistent data folder ("DATA_DIR"): $XDG_DATA_HOME/blackline, else
    // $HOME/.local/share/blackline (the account's home when HOME is unset), unless set. Created
    // on first use; an empty string when no folder can be made (the caller then keeps state in
    // memory).
    static const std::string& DataDir();
    static void SetDataDir(std::string dir);
    static std::string DefaultDataDir();
    // Copies the saves of a data folder a build used before (preferences with their write-ahead
    // log, analytics) into `dataDir` once: only when `oldDir` holds a prefs.db and `dataDir` does
    // not. The old folder is left as it was; one log line says what was copied. True when copied.
    static bool AdoptOldSaves(const std::string& oldDir, const std::string& dataDir);

    // Read-only content shipped with the game: the "StreamingAssets" folder beside the
    // executable (a build tree), else share/blackline/StreamingAssets beside the executable's
    // folder (an installation), unless set. Never written by the game.
    static const std::string& StreamingAssetsDir();
    static std::string FindStreamingAssets(const std::string& executableDir);
    static void SetStreamingAssetsDir(std::string dir);

    // Opens a web page or a store link (see UrlPolicy); refused URLs are logged and give false.
    static bool OpenUrl(std::string_view url);
    // Replaces the opener (the headless runner installs a NullUrlOpener).
    static void SetUrlOpener(std::unique_ptr<UrlOpener> opener);
    static UrlOpener& Opener();
    // Where "market:" links lead; must be an http(s) address (ignored otherwise, logged).
    static void SetStoreWebAddress(std::string address);
    static const std::string& StoreWebAddress();

    // Asks the main loop to end after the current frame.
    static void Quit();
    static bool QuitRequested();

    // Frames per second the windowed loop aims for; 0 or less means the display's pace.
    // The headless runner steps a fixed frame time and ignores it.
    static void SetTargetFrameRate(int fps);
    static int TargetFrameRate();

    // Whether the screen saver and display sleep are held off while the game runs.
    static void SetKeepScreenAwake(bool awake);
    static bool KeepScreenAwake();

    // Whether the game's window has the keyboard focus; set by the window as the focus comes and
    // goes, true without a window.
    static void SetFocused(bool focused);
    static bool Focused();

    static RuntimePlatform Platform();
    static void SetPlatform(RuntimePlatform platform);
    static bool IsMobile() { return Platform() == RuntimePlatform::Android; }

    // Packages the mobile profile reports as installed (its package query); empty by default.
    static void SetInstalledPackages(std::vector<std::string> packages);
    static bool IsPackageInstalled(std::string_view packageId);

    // Back to start-up state (tests, and between runs of the scenario runner in one process).
    static void Reset();
};

}  // namespace platform
