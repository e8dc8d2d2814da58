/*
 * Runs the static Prefs facade against real database files in a temporary folder, checking both
 * the values read back and how many log lines were written. The store behind Prefs is one static
 * object shared by the tests, so the fixture closes it after each of them. A rival program is
 * played by a second PrefsStore or a raw SQLite connection.
 */
#include "platform/scene/TempFolder.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/PrefsStore.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <thread>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using platform::Log;
using platform::Prefs;

namespace {

class PrefsFacade : public ::testing::Test {
protected:
    void SetUp() override
    {
        Log::StartCapture();
        Log::ClearCapture();
    }
    void TearDown() override
    {
        // Runs before `folder` is destroyed, so the database and its lock file are let go first.
        Prefs::Close();
        Log::StopCapture();
    }
    platform::testing::TempFolder folder{"prefs-facade"};
    // Must stay below `folder`: members are initialized in declaration order.
    fs::path dir = folder.path();
};

TEST_F(PrefsFacade, SavesUnderTheDataFolderAcrossOpens)
{
    ASSERT_TRUE(Prefs::Open(dir.string()));
    Prefs::SetInt("TotalEarning", 1000);
    Prefs::SetFloat("Volume", 0.5f);
    Prefs::SetString("nameIs", "K");
    Prefs::Close();
    EXPECT_FALSE(Prefs::HasKey("TotalEarning"));  // closed: an empty in-memory store

    ASSERT_TRUE(Prefs::Open(dir.string()));
    EXPECT_TRUE(fs::exists(dir / "prefs.db"));
    EXPECT_EQ(Prefs::GetInt("TotalEarning"), 1000);
    EXPECT_EQ(Prefs::GetFloat("Volume"), 0.5f);
    EXPECT_EQ(Prefs::GetString("nameIs"), "K");
    // The key holds a float, so an int read gives the default, not a converted 0.
    EXPECT_EQ(Prefs::GetInt("Volume", 7), 7);
    Prefs::DeleteKey("nameIs");
    EXPECT_EQ(Prefs::GetString("nameIs", "none"), "none");
    EXPECT_TRUE(Log::Captured().empty());  // an ordinary open says nothing
}

TEST_F(PrefsFacade, WithoutADataFolderValuesStayInMemory)
{
    fs::path cwd = fs::current_path();
    // With the working directory inside the empty folder, a database wrongly created there would
    // fail the is_empty check.
    fs::current_path(dir);
    EXPECT_FALSE(Prefs::Open(""));
    Prefs::SetInt("GlobalKill", 2);
    fs::current_path(cwd);
    EXPECT_EQ(Prefs::GetInt("GlobalKill"), 2);
    EXPECT_TRUE(fs::is_empty(dir));
    EXPECT_TRUE(Log::CapturedContains("no data folder"));
}

TEST_F(PrefsFacade, ARecoveredFileIsReportedInOneLogLine)
{
    // SQLite rejects this header, so the file is renamed and a fresh store opens, which is why
    // Open() still returns true.
    std::ofstream(dir / "prefs.db") << "garbage that is not a database, long enough to have a header......";
    ASSERT_TRUE(Prefs::Open(dir.string()));
    ASSERT_EQ(Log::Captured().size(), 1u);
    EXPECT_NE(Log::Captured()[0].find("moved it to"), std::string::npos) << Log::Captured()[0];
    EXPECT_EQ(Prefs::GetInt("TotalEarning"), 0);
}

TEST_F(PrefsFacade, AStoreThatCannotSaveIsReportedInOneLineNotOnEveryWrite)
{
    platform::PrefsStore owner;  // another game process holds the store
    owner.Open((dir / "prefs.db").string());
    // flock() locks belong to each open of the lock file, so `owner` conflicts even within one
    // process.
    EXPECT_FALSE(Prefs::Open(dir.string()));
    for (int i = 0; i < 3; ++i) Prefs::SetInt("GlobalKill", i);
    ASSERT_EQ(Log::Captured().size(), 1u);
    EXPECT_NE(Log::Captured()[0].find("saves nothing"), std::string::npos) << Log::Captured()[0];
    EXPECT_EQ(Prefs::GetInt("GlobalKill"), 2);
}

TEST_F(PrefsFacade, WritesBlockedByAnotherProgramWarnOnceAndAreSavedLater)
{
    ASSERT_TRUE(Prefs::Open(dir.string()));
    const std::string db = (dir / "prefs.db").string();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // The five values collapse into one pending entry holding 5; the string below makes a second.
    for (int i = 1; i <= 5; ++i) Prefs::SetInt("GlobalKill", i);
    Prefs::SetString("nameIs", "K");
    ASSERT_EQ(Log::Captured().size(), 1u);
    EXPECT_NE(Log::Captured()[0].find("saved as soon as it can be"), std::string::npos) << Log::Captured()[0];
    std::this_thread::sleep_for(Prefs::kRetryInterval);
    Prefs::RetryPending();  // still locked: kept, and nothing more is said
    EXPECT_EQ(Log::Captured().size(), 1u);

    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // The try above set lastRetry; without this wait RetryPending() could return early and leave
    // both writes pending.
    std::this_thread::sleep_for(Prefs::kRetryInterval);
    Prefs::RetryPending();
    EXPECT_EQ(Prefs::Store().PendingCount(), 0u);
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(dir.string()));
    EXPECT_EQ(Prefs::GetInt("GlobalKill"), 5);
    EXPECT_EQ(Prefs::GetString("nameIs"), "K");
}

}  // namespace
