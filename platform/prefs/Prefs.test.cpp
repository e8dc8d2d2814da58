/*
 * Runs the preferences facade against real SQLite files in a temporary folder and checks three
 * things after each scenario: what the process reads back, what reached the disk and how many
 * lines were logged. The facade keeps one store and one record of given warnings for the whole
 * process, so a test opens it on its own folder and the fixture closes it again. A second plain
 * SQLite connection plays the other program, either holding the write lock or reading what has
 * been committed. The last test forks children that are killed while writing, then reopens the
 * file they leave behind.
 */
#include "platform/prefs/Prefs.h"
#include "platform/prefs/KilledWriter.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/TempFolder.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <random>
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
        // Closing comes before StopCapture, so a line logged by the close is still captured, and
        // before the folder member is destroyed, so the shared store no longer uses a file in it.
        Prefs::Close();
        Log::StopCapture();
    }
    platform::testing::TempFolder folder{"prefs-facade"};
    // Initialised from `folder`, so it must stay declared after it: members are built in
    // declaration order.
    fs::path dir = folder.path();
};

// The int under `key` as another connection reads it from the file; nullopt when absent.
std::optional<int> IntOnDisk(const fs::path& db, const char* key) {
    sqlite3* other = nullptr;
    std::optional<int> out;
    // Read-only, so a missing database makes the open fail and yields nullopt instead of creating
    // a file. Being a separate connection, it sees committed data only.
    if (sqlite3_open_v2(db.c_str(), &other, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(other, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, key, -1, SQLITE_STATIC);
            if (sqlite3_step(st) == SQLITE_ROW) out = sqlite3_column_int(st, 0);
        }
        // Must come before the close, because sqlite3_close refuses a connection that still has
        // statements. A null statement, left by a failed prepare, is accepted.
        sqlite3_finalize(st);
    }
    sqlite3_close(other);
    return out;
}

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
    // The key holds a float, so reading it as an int gives the default 7, not a converted 0.5.
    EXPECT_EQ(Prefs::GetInt("Volume", 7), 7);
    Prefs::DeleteKey("nameIs");
    EXPECT_EQ(Prefs::GetString("nameIs", "none"), "none");
    EXPECT_TRUE(Log::Captured().empty());  // an ordinary open says nothing
}

TEST_F(PrefsFacade, WithoutADataFolderValuesStayInMemory)
{
    fs::path cwd = fs::current_path();
    // Makes the empty test folder the working directory, so a database wrongly created under a
    // relative path would show up in the is_empty check below.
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
    // The stream is a temporary, so the text is flushed and the file closed before Open looks at
    // it.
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
    EXPECT_FALSE(Prefs::Open(dir.string()));
    // Open has already marked the write failure as said, so these three writes add no line; the
    // last value, 2, is still readable from memory.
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
    // IMMEDIATE takes the write lock at once, without waiting for a first write, so the facade's
    // commits fail from here until COMMIT.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    for (int i = 1; i <= 5; ++i) Prefs::SetInt("GlobalKill", i);
    Prefs::SetString("nameIs", "K");
    ASSERT_EQ(Log::Captured().size(), 1u);
    EXPECT_NE(Log::Captured()[0].find("saved as soon as it can be"), std::string::npos) << Log::Captured()[0];
    std::this_thread::sleep_for(Prefs::kRetryInterval);
    Prefs::RetryPending();  // still locked: kept, and nothing more is said
    EXPECT_EQ(Log::Captured().size(), 1u);

    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // The try above stamped the retry time; a call sooner than kRetryInterval after it would
    // return without flushing.
    std::this_thread::sleep_for(Prefs::kRetryInterval);
    Prefs::RetryPending();
    EXPECT_EQ(Prefs::Store().PendingCount(), 0u);
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(dir.string()));
    EXPECT_EQ(Prefs::GetInt("GlobalKill"), 5);
    EXPECT_EQ(Prefs::GetString("nameIs"), "K");
}

TEST_F(PrefsFacade, ABatchCommitsItsWritesOnceWhenTheOutermostBatchEnds) {
    ASSERT_TRUE(Prefs::Open(dir.string()));
    const fs::path db = dir / "prefs.db";
    Prefs::SetInt("Gun3", 1);
    // Taken after Gun3 has had its own commit, so the counts below measure the batch alone.
    const size_t before = Prefs::Store().CommitCount();
    {
        Prefs::Batch outer;
        Prefs::SetInt("TotalEarning", 900);
        Prefs::DeleteKey("Gun3");
        {
            Prefs::Batch inner;
            Prefs::SetInt("GlobalKill", 4);
            Prefs::SetInt("TotalEarning", 1050); // the same key again: its last value is saved
            Prefs::SetString("nameIs", "K");
        }
        // Held, not lost: this process reads each write at once, the file has none of them yet.
        EXPECT_EQ(Prefs::GetInt("TotalEarning"), 1050);
        EXPECT_FALSE(Prefs::HasKey("Gun3"));
        EXPECT_EQ(Prefs::Store().CommitCount(), before);
        EXPECT_EQ(IntOnDisk(db, "GlobalKill"), std::nullopt);
        EXPECT_EQ(IntOnDisk(db, "Gun3"), 1);
    }
    // The inner batch's end committed nothing; five changes to four keys arrive as one commit.
    EXPECT_EQ(Prefs::Store().CommitCount(), before + 1);
    EXPECT_EQ(IntOnDisk(db, "TotalEarning"), 1050);
    EXPECT_EQ(IntOnDisk(db, "GlobalKill"), 4);
    EXPECT_EQ(IntOnDisk(db, "Gun3"), std::nullopt);
    // Outside a batch every write is its own commit again.
    Prefs::SetInt("GlobalKill", 5);
    EXPECT_EQ(Prefs::Store().CommitCount(), before + 2);
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(dir.string()));
    EXPECT_EQ(Prefs::GetString("nameIs"), "K");
    EXPECT_TRUE(Log::Captured().empty());
}

TEST_F(PrefsFacade, ABatchEndingWhileAnotherProgramHoldsTheLockIsSavedWholeLater) {
    ASSERT_TRUE(Prefs::Open(dir.string()));
    const fs::path db = dir / "prefs.db";
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        Prefs::Batch kill;
        Prefs::SetInt("GlobalKill", 1);
        Prefs::SetInt("TotalEarning", 150);
    }
    // The failed commit at the batch's end leaves both keys pending, and its destructor logs the
    // single line checked next.
    EXPECT_EQ(Prefs::Store().PendingCount(), 2u);
    ASSERT_EQ(Log::Captured().size(), 1u);
    EXPECT_NE(Log::Captured()[0].find("saved as soon as it can be"), std::string::npos) << Log::Captured()[0];
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    const size_t before = Prefs::Store().CommitCount();
    std::this_thread::sleep_for(Prefs::kRetryInterval);
    Prefs::RetryPending();
    EXPECT_EQ(Prefs::Store().PendingCount(), 0u);
    EXPECT_EQ(Prefs::Store().CommitCount(), before + 1);
    EXPECT_EQ(IntOnDisk(db, "GlobalKill"), 1);
    EXPECT_EQ(IntOnDisk(db, "TotalEarning"), 150);
}

// A process killed at any moment leaves the file with every write of a batch or none of them.
TEST_F(PrefsFacade, AProcessKilledDuringBatchesKeepsEachBatchWholeOrNotAtAll) {
    std::mt19937 rng(20270105);
    std::uniform_int_distribution<int> delayUs(0, 15000);
    int32_t lastSeen = 0;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const platform::testing::KilledWriter run = platform::testing::KillWriterAfter(
            std::chrono::microseconds(delayUs(rng)), lastSeen, [&](const std::function<void(int32_t)>& report) {
                // The child opens its own connection after the fork. The parent has none open at
                // that point, since SQLite connections must not be carried across a fork.
                if (!Prefs::Open(dir.string())) _exit(3);
                int32_t v = Prefs::GetInt("kills");
                for (;;) {
                    ++v;
                    {
                        Prefs::Batch kill;
                        Prefs::SetInt("kills", v);
                        Prefs::SetString("blob", std::string(size_t(v % 700), 'b')); // varies page use
                        Prefs::SetInt("GlobalKill", v);
                        Prefs::SetInt("TotalEarning", v * 150);
                    }
                    // Reported only after the batch's scope has ended and committed, so a kill
                    // between the two leaves the file one step ahead of the report.
                    report(v);
                }
            });
        ASSERT_TRUE(run.killed) << "child exited early with " << run.exitCode;
        const int32_t reported = run.reported;

        if (!fs::exists(dir / "prefs.db")) { // killed before it created the file
            ASSERT_EQ(reported, 0);
            continue;
        }
        ASSERT_TRUE(Prefs::Open(dir.string()));
        const int32_t stored = Prefs::GetInt("kills");
        // With 12 reported, the file may hold 12, or 13 if the kill fell between commit and
        // report. A lower value would be a lost commit.
        EXPECT_TRUE(stored == reported || stored == reported + 1)
            << "stored " << stored << ", last reported " << reported;
        // The other keys are derived from the same step, so a torn batch would disagree: step 705
        // needs a blob of 5 characters and earnings of 105750. Step 0 matches the defaults of an
        // empty store.
        EXPECT_EQ(Prefs::GetString("blob").size(), size_t(stored % 700));
        EXPECT_EQ(Prefs::GetInt("GlobalKill"), stored);
        EXPECT_EQ(Prefs::GetInt("TotalEarning"), stored * 150);
        Prefs::Close();
        // The next child continues from this value, and it stands as the reported step if that
        // child is killed before reporting.
        lastSeen = stored;
    }
    EXPECT_GT(lastSeen, 40); // the child did get to write between kills
}

}  // namespace
