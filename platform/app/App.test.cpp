/*
 * Exercises App against real folders, environment variables and a small script. The fixture resets
 * App and saves the two home variables before each test, then puts both back afterwards, because
 * App's state and the environment are shared by the whole process. Tests that change a variable
 * midway call Reset first, since DataDir keeps its first answer. The two URL tests install their
 * own opener, so no browser is started.
 */
#include "platform/scene/TempFolder.h"
#include "platform/app/App.h"

#include "platform/app/UrlOpener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace fs = std::filesystem;
using platform::App;
using platform::RuntimePlatform;

namespace {

class AppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        App::Reset();
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        // Copied at once, because a later setenv or unsetenv may invalidate the pointer from
        // getenv. nullopt records a variable that was unset, as distinct from one set to an empty
        // string.
        savedXdg = xdg ? std::optional<std::string>(xdg) : std::nullopt;
        savedHome = home ? std::optional<std::string>(home) : std::nullopt;
    }
    void TearDown() override
    {
        auto restore = [](const char* name, const std::optional<std::string>& v) {
            // A variable that was unset must be removed again; setting it to an empty string would
            // leave a different environment.
            if (v) setenv(name, v->c_str(), 1);
            else unsetenv(name);
        };
        restore("XDG_DATA_HOME", savedXdg);
        restore("HOME", savedHome);
        // Drops the folders and the opener this test installed, so they can't reach the next one.
        App::Reset();
    }
    platform::testing::TempFolder folder{"app"};
    // Initialised from folder, so it has to be declared after it.
    fs::path dir = folder.path();
    std::optional<std::string> savedXdg, savedHome;
};

TEST_F(AppTest, DataDirFollowsXdgThenHomeThenTheOverride)
{
    setenv("XDG_DATA_HOME", (dir / "xdg").c_str(), 1);
    EXPECT_EQ(App::DataDir(), (dir / "xdg" / "blackline").string());
    EXPECT_TRUE(fs::is_directory(dir / "xdg" / "blackline"));

    // Without this the next DataDir call would return the cached XDG path and never look at HOME.
    App::Reset();
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", (dir / "home").c_str(), 1);
    EXPECT_EQ(App::DataDir(), (dir / "home" / ".local" / "share" / "blackline").string());

    App::Reset();
    // HOME still holds the folder from the step above, so that is where the fallback lands.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);  // XDG paths must be absolute
    EXPECT_EQ(App::DefaultDataDir(), (dir / "home" / ".local" / "share" / "blackline").string());

    // No Reset needed here: SetDataDir itself makes the next DataDir call prepare the folder anew.
    App::SetDataDir((dir / "given").string());
    EXPECT_EQ(App::DataDir(), (dir / "given").string());
    EXPECT_TRUE(fs::is_directory(dir / "given"));
}

TEST_F(AppTest, WithoutHomeTheDataDirIsTheAccountsHomeNeverTheWorkingFolder) {
    // Both variables must go, as either one with an absolute path would be chosen before the
    // account entry is asked.
    unsetenv("XDG_DATA_HOME");
    unsetenv("HOME");
    const std::string chosen = App::DefaultDataDir();
    // Started from anywhere (an installation's own folder too), the saves stay in one place.
    ASSERT_FALSE(chosen.empty());
    EXPECT_EQ(chosen.front(), '/');
    // Only the ending is compared, since the home part depends on the account running the tests.
    // That account needs an entry with an absolute home folder.
    EXPECT_TRUE(chosen.ends_with("/.local/share/blackline")) << chosen;
}

// A file that can't be opened reads as empty, so comparing with non-empty text also proves that
// the file exists.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(AppTest, OldSavesAreCopiedOnceAndNeverOverANewerStore) {
    const fs::path old = dir / "old", fresh = dir / "new";
    fs::create_directories(old);
    fs::create_directories(fresh);
    std::ofstream(old / "prefs.db") << "old store";
    std::ofstream(old / "prefs.db-wal") << "old log";
    std::ofstream(old / "analytics.jsonl") << "{\"e\":1}\n";

    // Both folders are made beforehand because AdoptOldSaves creates neither.
    EXPECT_TRUE(App::AdoptOldSaves(old.string(), fresh.string()));
    EXPECT_EQ(Read(fresh / "prefs.db"), "old store");
    EXPECT_EQ(Read(fresh / "prefs.db-wal"), "old log");
    EXPECT_EQ(Read(fresh / "analytics.jsonl"), "{\"e\":1}\n");
    EXPECT_EQ(Read(old / "prefs.db"), "old store"); // the old folder is kept

    // Once the new folder has its own store, the old one is never copied over it again.
    std::ofstream(fresh / "prefs.db", std::ios::trunc) << "played since";
    // The old folder still has its prefs.db, so it is the one in the new folder that stops the
    // copy.
    EXPECT_FALSE(App::AdoptOldSaves(old.string(), fresh.string()));
    EXPECT_EQ(Read(fresh / "prefs.db"), "played since");

    // Nothing to adopt: no old folder, or one without a store.
    const fs::path other = dir / "other";
    fs::create_directories(other);
    EXPECT_FALSE(App::AdoptOldSaves((dir / "missing").string(), other.string()));
    fs::create_directories(dir / "no-store");
    std::ofstream(dir / "no-store" / "analytics.jsonl") << "x";
    EXPECT_FALSE(App::AdoptOldSaves((dir / "no-store").string(), other.string()));
    // Covers both refusals above: analytics without a store must not be copied on its own.
    EXPECT_TRUE(fs::is_empty(other));
    // The same folder under two names is not copied onto itself.
    EXPECT_FALSE(App::AdoptOldSaves((old / ".").string(), old.string()));
    EXPECT_EQ(Read(old / "prefs.db"), "old store");
}

TEST_F(AppTest, StreamingAssetsAreBesideTheExecutableElseInstalledUnderShare) {
    // Each case uses its own top folder under the shared root, so the folders made for one can't
    // be found by another.
    struct Case {
        const char* what;
        std::vector<const char*> folders; // made under the temporary root
        const char* expected;             // relative to the root
    } cases[] = {
        {"build tree", {"build/app/StreamingAssets"}, "build/app/StreamingAssets"},
        {"installed",
         {"prefix/bin", "prefix/share/blackline/StreamingAssets"},
         "prefix/share/blackline/StreamingAssets"},
        {"both: the one beside wins",
         {"both/bin/StreamingAssets", "both/share/blackline/StreamingAssets"},
         "both/bin/StreamingAssets"},
        {"neither: beside, as before", {"none/bin"}, "none/bin/StreamingAssets"},
    };
    // Paired with cases by index: a case added above needs its entry at the same position here.
    const char* executableDirs[] = {"build/app", "prefix/bin", "both/bin", "none/bin"};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        for (const char* f : cases[i].folders) fs::create_directories(dir / f);
        // For "prefix/bin" the folder beside is missing, so the search goes up to "prefix" and
        // down into share.
        EXPECT_EQ(App::FindStreamingAssets((dir / executableDirs[i]).string()), (dir / cases[i].expected).string())
            << cases[i].what;
    }
}

TEST_F(AppTest, AnUnusableDataDirReadsAsEmpty)
{
    // A path below a regular file can't be created whatever the user's rights, so this fails for
    // root too.
    std::ofstream(dir / "file") << "x";
    App::SetDataDir((dir / "file" / "sub").string());
    EXPECT_EQ(App::DataDir(), "");
}

TEST_F(AppTest, OpenUrlPassesOnlyVettedUrlsToTheOpener)
{
    auto opener = std::make_unique<platform::NullUrlOpener>();
    // Ownership moves into App on the next line; this pointer stays valid until the opener is
    // replaced or App is reset.
    platform::NullUrlOpener* seen = opener.get();
    App::SetUrlOpener(std::move(opener));
    App::SetStoreWebAddress("https://store.example/web/");
    // Were this accepted, the market link below would not resolve to the https address set just
    // before.
    App::SetStoreWebAddress("javascript:alert(1)");  // ignored

    EXPECT_TRUE(App::OpenUrl("market://details?id=com.maker.other"));
    EXPECT_TRUE(App::OpenUrl("https://example.org/privacy"));
    EXPECT_FALSE(App::OpenUrl("file:///etc/passwd"));
    EXPECT_FALSE(App::OpenUrl("$(reboot)"));
    EXPECT_EQ(seen->opened, (std::vector<std::string>{"https://store.example/web/details?id=com.maker.other",
                                                      "https://example.org/privacy"}));
}

TEST_F(AppTest, TheDesktopOpenerGetsTheUrlAsOneArgument)
{
    fs::path out = dir / "arg.txt";
    fs::path prog = dir / "opener";
    // Writes the argument count, a bar and the first argument, so a URL that was split up would
    // show a count other than 1.
    std::ofstream(prog) << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << out.string() << "'\n";
    fs::permissions(prog, fs::perms::owner_all);
    // The path contains a slash, so execvp runs this very file and doesn't search PATH.
    App::SetUrlOpener(std::make_unique<platform::DesktopUrlOpener>(prog.string()));

    // Holds characters a shell would act on: a semicolon, an ampersand, a command substitution and
    // quotes. They must arrive unchanged.
    const std::string url = "https://example.org/a;rm%20-rf&b=$(id)'x';y";
    ASSERT_TRUE(App::OpenUrl(url));
    std::string got;
    // Open returns once the intermediate child has exited, perhaps before the script has written
    // anything. The wait is up to 200 rounds of 10 ms, about two seconds.
    for (int i = 0; i < 200 && got.empty(); ++i) {  // the opener runs detached
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(out);
        got.assign(std::istreambuf_iterator<char>(in), {});
    }
    EXPECT_EQ(got, "1|" + url);
}

TEST_F(AppTest, PlatformProfileAndPackageQuery)
{
    EXPECT_EQ(App::Platform(), RuntimePlatform::Desktop);
    EXPECT_FALSE(App::IsMobile());
    EXPECT_EQ(platform::ParseRuntimePlatform("android"), RuntimePlatform::Android);
    EXPECT_EQ(platform::ParseRuntimePlatform("desktop"), RuntimePlatform::Desktop);
    // An unknown name gives nullopt and doesn't fall back to Desktop.
    EXPECT_EQ(platform::ParseRuntimePlatform("ios"), std::nullopt);

    App::SetPlatform(RuntimePlatform::Android);
    EXPECT_TRUE(App::IsMobile());
    App::SetInstalledPackages({"com.maker.one", "com.maker.two"});
    EXPECT_TRUE(App::IsPackageInstalled("com.maker.two"));
    EXPECT_FALSE(App::IsPackageInstalled("com.maker.three"));
    // A prefix of two installed names, which must not count as a match.
    EXPECT_FALSE(App::IsPackageInstalled("com.maker"));
}

TEST_F(AppTest, QuitAndHintsAreRememberedUntilReset)
{
    EXPECT_FALSE(App::QuitRequested());
    App::Quit();
    App::SetTargetFrameRate(60);
    App::SetKeepScreenAwake(true);
    EXPECT_TRUE(App::QuitRequested());
    EXPECT_EQ(App::TargetFrameRate(), 60);
    EXPECT_TRUE(App::KeepScreenAwake());
    // The same call that the fixture relies on to keep tests apart.
    App::Reset();
    EXPECT_FALSE(App::QuitRequested());
    EXPECT_FALSE(App::KeepScreenAwake());
}

}  // namespace
