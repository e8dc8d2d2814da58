#include "platform/prefs/PrefsStore.h"
#include "platform/prefs/KilledWriter.h"
#include "platform/scene/TempFolder.h"

#include <gtest/gtest.h>
#include <grp.h>
#include <sqlite3.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <random>
#include <thread>

namespace fs = std::filesystem;
using platform::PrefsStore;
using Outcome = PrefsStore::OpenOutcome;

namespace {

class PrefsStoreTest : public ::testing::Test {
public:
    void SetUp() override
    {
        path = (dir / "prefs.db").string();
    }

    // The size and the first megabyte: enough to tell a file kept aside intact.
    static std::string Fingerprint(const fs::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        std::string head(1 << 20, '\0');
        in.read(head.data(), std::streamsize(head.size()));
        head.resize(size_t(in.gcount()));
        return std::to_string(fs::file_size(p)) + ":" + head;
    }

    // A database with enough rows to span several pages, closed cleanly.
    void WriteSeveralPages()
    {
        PrefsStore s;
        s.Open(path);
        for (int i = 0; i < 300; ++i) ASSERT_TRUE(s.SetString("key" + std::to_string(i), std::string(100, 'x')));
    }

    platform::testing::TempFolder folder{"prefs"};
    fs::path dir = folder.path();
    std::string path;
};

std::string IntegrityCheck(const std::string& path)
{
    sqlite3* db = nullptr;
    std::string out = "cannot open";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        else
            out = sqlite3_errmsg(db);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

// Every file of a folder with its size and mode: what a read-only open must leave unchanged.
std::set<std::string> Listing(const fs::path& folder)
{
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) {
        struct stat st{};
        ::stat(e.path().c_str(), &st);
        out.insert(e.path().filename().string() + " " + std::to_string(st.st_size) + " " +
                   std::to_string(st.st_mode & 07777));
    }
    return out;
}

// A store holding a few keys, closed cleanly.
void SaveKeys(const std::string& path)
{
    PrefsStore s;
    s.Open(path);
    s.SetInt("TotalEarning", 1500);
    s.SetString("nameIs", "K");
}

// The store at `path` opens as an ordinary store, takes a write and keeps it with what it held.
void ExpectSavesAgain(const std::string& path)
{
    {
        PrefsStore s;
        EXPECT_EQ(s.Open(path).outcome, Outcome::Opened);
        EXPECT_TRUE(s.SetInt("GlobalKill", 3)) << s.LastError();
    }
    PrefsStore s;
    EXPECT_EQ(s.Open(path).outcome, Outcome::Opened);
    EXPECT_EQ(s.GetInt("GlobalKill"), 3);
    EXPECT_EQ(s.GetInt("TotalEarning"), 1500);
}

constexpr int kCannotDropPrivileges = 77;

// Runs `body` in a child process: as an unprivileged user when `unprivileged` (permission bits
// do not bind root, which CI runs as), after `prepare` otherwise. The exit status is 0 when the
// body's expectations held, kCannotDropPrivileges when the child could not become that user.
int InChild(bool unprivileged, const fs::path& folder, const std::function<void()>& prepare,
            const std::function<void()>& body)
{
    const bool root = ::geteuid() == 0;
    if (unprivileged && root && ::chown(folder.c_str(), 65534, 65534) != 0) return kCannotDropPrivileges;
    std::fflush(stdout);
    pid_t child = ::fork();
    if (child < 0) return kCannotDropPrivileges;
    if (child == 0) {
        if (unprivileged && root &&
            (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            _exit(kCannotDropPrivileges);
        if (prepare) prepare();
        body();
        std::fflush(stdout);
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST_F(PrefsStoreTest, ValuesOfEachTypeSurviveAReopen)
{
    struct Case { std::string key; PrefsStore::Value value; };
    const Case cases[] = {
        {"TotalEarning", int32_t(1000)},
        {"negative", int32_t(-2147483647 - 1)},
        {"Volume", 0.35f},
        {"tiny", 1.0e-30f},
        {"nameIs", std::string("Agent \"K\" \xC3\xA9t\xC3\xA9")},
        {"empty", std::string()},
        {"with\nnewline", std::string("line1\nline2")},
        // Keys and values are bound, never spliced: SQL in them is just text.
        {"x'); DROP TABLE prefs; --", std::string("'; DELETE FROM prefs; --")},
        {"", int32_t(7)},
    };
    {
        PrefsStore s;
        EXPECT_EQ(s.Open(path).outcome, Outcome::Created);
        for (const Case& c : cases) {
            if (auto* i = std::get_if<int32_t>(&c.value)) { EXPECT_TRUE(s.SetInt(c.key, *i)); }
            if (auto* f = std::get_if<float>(&c.value)) { EXPECT_TRUE(s.SetFloat(c.key, *f)); }
            if (auto* t = std::get_if<std::string>(&c.value)) { EXPECT_TRUE(s.SetString(c.key, *t)); }
        }
    }
    PrefsStore s;
    EXPECT_EQ(s.Open(path).outcome, Outcome::Opened);
    EXPECT_EQ(s.KeyCount(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(s.HasKey(c.key));
        if (auto* i = std::get_if<int32_t>(&c.value)) { EXPECT_EQ(s.GetInt(c.key, 12345), *i); }
        if (auto* f = std::get_if<float>(&c.value)) { EXPECT_EQ(s.GetFloat(c.key, -1.0f), *f); }
        if (auto* t = std::get_if<std::string>(&c.value)) { EXPECT_EQ(s.GetString(c.key, "default"), *t); }
    }
}

TEST_F(PrefsStoreTest, SpecialFloatsSurviveAReopen)
{
    {
        PrefsStore s;
        s.Open(path);
        s.SetFloat("nan", std::nanf(""));
        s.SetFloat("inf", INFINITY);
    }
    PrefsStore s;
    s.Open(path);
    EXPECT_TRUE(std::isnan(s.GetFloat("nan", 1.0f)));
    EXPECT_EQ(s.GetFloat("inf"), INFINITY);
}

TEST_F(PrefsStoreTest, AbsentKeysReadTheirDefaults)
{
    PrefsStore s;
    s.Open(path);
    EXPECT_FALSE(s.HasKey("TotalEarning"));
    EXPECT_EQ(s.GetInt("TotalEarning"), 0);
    EXPECT_EQ(s.GetInt("TotalEarning", 1000), 1000);
    EXPECT_EQ(s.GetFloat("Volume"), 0.0f);
    EXPECT_EQ(s.GetFloat("Volume", 0.5f), 0.5f);
    EXPECT_EQ(s.GetString("nameIs"), "");
    EXPECT_EQ(s.GetString("nameIs", "Player"), "Player");
}

TEST_F(PrefsStoreTest, KeysAreCaseSensitive)
{
    {
        PrefsStore s;
        s.Open(path);
        s.SetInt("firstattempt", 1);
        s.SetInt("FirstAttempt", 2);
        s.DeleteKey("FIRSTATTEMPT");
    }
    PrefsStore s;
    s.Open(path);
    EXPECT_EQ(s.GetInt("firstattempt"), 1);
    EXPECT_EQ(s.GetInt("FirstAttempt"), 2);
    s.DeleteKey("FirstAttempt");
    EXPECT_TRUE(s.HasKey("firstattempt"));
    EXPECT_FALSE(s.HasKey("FirstAttempt"));
}

TEST_F(PrefsStoreTest, AKeyHoldsOneTypeAndOtherReadsGiveTheDefault)
{
    {
        PrefsStore s;
        s.Open(path);
        s.SetInt("Volume", 3);
        EXPECT_EQ(s.GetFloat("Volume", 0.25f), 0.25f);
        EXPECT_EQ(s.GetString("Volume", "d"), "d");
        s.SetString("Volume", "loud");  // replaces the int
        EXPECT_EQ(s.GetInt("Volume", -1), -1);
    }
    PrefsStore s;
    s.Open(path);
    EXPECT_EQ(s.GetInt("Volume", -1), -1);
    EXPECT_EQ(s.GetFloat("Volume", 0.5f), 0.5f);
    EXPECT_EQ(s.GetString("Volume"), "loud");
}

TEST_F(PrefsStoreTest, DeletedKeysStayDeleted)
{
    {
        PrefsStore s;
        s.Open(path);
        s.SetInt("Mission1Saved", 6676);
        s.SetInt("IntroMissionOne", 6676);
        EXPECT_TRUE(s.DeleteKey("Mission1Saved"));
        EXPECT_TRUE(s.DeleteKey("never-written"));
        EXPECT_FALSE(s.HasKey("Mission1Saved"));
    }
    PrefsStore s;
    s.Open(path);
    EXPECT_FALSE(s.HasKey("Mission1Saved"));
    EXPECT_EQ(s.GetInt("Mission1Saved", 5), 5);
    EXPECT_TRUE(s.HasKey("IntroMissionOne"));
}

TEST_F(PrefsStoreTest, BadFilesAreMovedAsideAndTheStoreStartsClean)
{
    struct Case {
        const char* name;
        void (*damage)(PrefsStoreTest&, const std::string&);
    };
    const Case cases[] = {
        {"not a database",
         [](PrefsStoreTest&, const std::string& p) {
             std::ofstream(p, std::ios::binary) << std::string(5000, 'Z') << "this is no database";
         }},
        {"truncated",
         [](PrefsStoreTest& t, const std::string& p) {
             t.WriteSeveralPages();
             fs::resize_file(p, fs::file_size(p) / 2 + 100);
         }},
        {"damaged page",
         [](PrefsStoreTest& t, const std::string& p) {
             t.WriteSeveralPages();
             std::fstream f(p, std::ios::binary | std::ios::in | std::ios::out);
             f.seekp(4096 + 8);  // inside the b-tree header of page 2
             f << std::string(64, '\xff');
         }},
        {"oversized",
         [](PrefsStoreTest& t, const std::string& p) {
             t.WriteSeveralPages();  // still a sound database, with a sparse tail SQLite ignores
             fs::resize_file(p, PrefsStore::kMaxFileBytes + 1);
         }},
        {"unknown schema format number",
         [](PrefsStoreTest& t, const std::string& p) {
             t.WriteSeveralPages();
             std::fstream f(p, std::ios::binary | std::ios::in | std::ios::out);
             f.seekp(44);  // the header's schema format number: SQLite knows 1..4
             f << std::string("\x00\x00\x00\x99", 4);
         }},
        {"newer write format",
         [](PrefsStoreTest& t, const std::string& p) {
             t.WriteSeveralPages();
             std::fstream f(p, std::ios::binary | std::ios::in | std::ios::out);
             f.seekp(18);  // the header's write version: above 2 SQLite opens the file read-only
             f << '\x31';
         }},
        {"foreign schema",
         [](PrefsStoreTest&, const std::string& p) {
             sqlite3* db = nullptr;
             sqlite3_open(p.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE scores(name TEXT, points INT); INSERT INTO scores VALUES('a', 1);",
                          nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        c.damage(*this, path);
        std::string before = Fingerprint(path);

        PrefsStore s;
        PrefsStore::OpenReport r = s.Open(path);
        EXPECT_EQ(r.outcome, Outcome::Recovered);
        EXPECT_NE(r.message.find(r.asidePath), std::string::npos) << r.message;
        EXPECT_NE(r.asidePath.find("prefs.db.corrupt-"), std::string::npos);
        EXPECT_TRUE(Fingerprint(r.asidePath) == before);
        EXPECT_EQ(s.KeyCount(), 0u);
        EXPECT_FALSE(s.HasKey("key1"));
        EXPECT_TRUE(s.SetInt("TotalEarning", 1000));
        s.Close();

        PrefsStore again;
        EXPECT_EQ(again.Open(path).outcome, Outcome::Opened);
        EXPECT_EQ(again.GetInt("TotalEarning"), 1000);
    }
}

TEST_F(PrefsStoreTest, ASecondOwnerGetsAReadOnlyCopy)
{
    PrefsStore first;
    first.Open(path);
    first.SetInt("TotalEarning", 1500);

    PrefsStore second;
    PrefsStore::OpenReport r = second.Open(path);
    EXPECT_EQ(r.outcome, Outcome::ReadOnlyCopy);
    EXPECT_NE(r.message.find("another game process"), std::string::npos);
    EXPECT_EQ(second.GetInt("TotalEarning"), 1500);
    EXPECT_FALSE(second.SetInt("TotalEarning", 1));
    EXPECT_EQ(second.GetInt("TotalEarning"), 1);  // the run goes on with its own value
    second.Close();

    EXPECT_TRUE(first.SetInt("GlobalKill", 3));
    first.Close();
    PrefsStore reopened;
    EXPECT_EQ(reopened.Open(path).outcome, Outcome::Opened);
    EXPECT_EQ(reopened.GetInt("TotalEarning"), 1500);
    EXPECT_EQ(reopened.GetInt("GlobalKill"), 3);
    EXPECT_EQ(IntegrityCheck(path), "ok");
}

TEST_F(PrefsStoreTest, AnUnusableFolderFallsBackToMemory)
{
    std::ofstream(dir / "file") << "x";
    PrefsStore s;
    PrefsStore::OpenReport r = s.Open((dir / "file" / "prefs.db").string());
    EXPECT_EQ(r.outcome, Outcome::MemoryOnly);
    EXPECT_FALSE(r.message.empty());
    EXPECT_FALSE(s.SetInt("a", 1));
    EXPECT_EQ(s.GetInt("a"), 1);
}

// A store this run cannot write still holds the player's settings: they are read without a
// single file being created or changed, and once the folder is writable again it saves again.
TEST_F(PrefsStoreTest, AStoreThatCannotBeWrittenIsReadWithoutTouchingTheFolder)
{
    struct Case {
        const char* name;
        void (*lockDown)(const fs::path& dir, const std::string& path);
        const char* reason;
    };
    const Case cases[] = {
        {"read-only file", [](const fs::path&, const std::string& p) { fs::permissions(p, fs::perms(0444)); },
         "is read-only"},
        {"read-only folder", [](const fs::path& d, const std::string&) { fs::permissions(d, fs::perms(0555)); },
         "is in a folder this run cannot write"},
        {"read-only folder without a lock file",
         [](const fs::path& d, const std::string& p) {
             fs::remove(p + ".lock");
             fs::permissions(d, fs::perms(0555));
         },
         "is in a folder this run cannot write"},
        {"read-only file whose log holds the last changes",
         [](const fs::path& d, const std::string& p) {
             // What a crash leaves: changes only in the write-ahead log.
             PrefsStore live;
             live.Open((d / "live" / "prefs.db").string());
             live.SetInt("TotalEarning", 1500);
             live.SetString("nameIs", "K");
             fs::copy_file(d / "live" / "prefs.db", p, fs::copy_options::overwrite_existing);
             fs::copy_file(d / "live" / "prefs.db-wal", p + "-wal");
             live.Close();
             fs::remove_all(d / "live");
             std::ofstream(p + ".lock");  // the game's own lock file is there as in any used folder
             ASSERT_GT(fs::file_size(p + "-wal"), 0u);
             fs::permissions(p, fs::perms(0444));
             fs::permissions(p + "-wal", fs::perms(0444));
         },
         "is read-only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        int status = InChild(true, dir, nullptr, [&] {
            if (std::string(c.name).find("log") == std::string::npos) SaveKeys(path);
            c.lockDown(dir, path);
            const std::set<std::string> before = Listing(dir);
            {
                PrefsStore s;
                PrefsStore::OpenReport r = s.Open(path);
                EXPECT_EQ(r.outcome, Outcome::ReadOnly) << r.message;
                EXPECT_NE(r.message.find(c.reason), std::string::npos) << r.message;
                EXPECT_NE(r.message.find("cannot save"), std::string::npos) << r.message;
                EXPECT_EQ(s.GetInt("TotalEarning"), 1500);
                EXPECT_EQ(s.GetString("nameIs"), "K");
                EXPECT_FALSE(s.SetInt("TotalEarning", 1600));
                EXPECT_NE(s.LastError().find("cannot save"), std::string::npos) << s.LastError();
                EXPECT_EQ(s.GetInt("TotalEarning"), 1600);  // the run goes on with its own value
            }
            std::set<std::string> after = Listing(dir);
            EXPECT_TRUE(after == before) << ::testing::PrintToString(before) << " became "
                                         << ::testing::PrintToString(after);

            fs::permissions(dir, fs::perms(0755));
            for (const auto& e : fs::directory_iterator(dir)) fs::permissions(e.path(), fs::perms(0644));
            ExpectSavesAgain(path);
        });
        if (status == kCannotDropPrivileges) GTEST_SKIP() << "cannot run a child as an unprivileged user";
        EXPECT_EQ(status, 0);
    }
}

// Side files an older build left read-only beside a read-only store made every later write
// fail; the store removes them (they hold no data) and saves again.
TEST_F(PrefsStoreTest, ReadOnlySideFilesLeftByAnOlderBuildAreRepaired)
{
    int status = InChild(true, dir, nullptr, [&] {
        SaveKeys(path);
        fs::permissions(path, fs::perms(0444));
        sqlite3* db = nullptr;  // what the older build did: an ordinary open, then a read
        ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        sqlite3_exec(db, "SELECT count(*) FROM prefs", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        ASSERT_TRUE(fs::exists(path + "-shm"));
        ASSERT_NE(::access((path + "-shm").c_str(), W_OK), 0);
        fs::permissions(path, fs::perms(0644));
        ExpectSavesAgain(path);
    });
    if (status == kCannotDropPrivileges) GTEST_SKIP() << "cannot run a child as an unprivileged user";
    EXPECT_EQ(status, 0);
}

// A full disk cannot take the write-ahead files an ordinary open creates; the saved settings
// are read anyway, the run is told it cannot save, and nothing on disk is lost.
TEST_F(PrefsStoreTest, AStoreOnAFullDiskIsReadAndSavesAgainOnceThereIsRoom)
{
    const fs::path disk = dir / "disk";
    fs::create_directories(disk);
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=256k") != 0)
        GTEST_SKIP() << "cannot mount a small file system here (" << std::strerror(errno) << ")";
    struct Unmount {
        fs::path at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{disk};
    const std::string store = (disk / "prefs.db").string();
    SaveKeys(store);
    {
        std::ofstream filler(disk / "filler", std::ios::binary);
        const std::string block(4096, 'f');
        while (filler.write(block.data(), std::streamsize(block.size())) && filler.flush()) {
        }
    }
    const std::set<std::string> before = Listing(disk);
    {
        PrefsStore s;
        PrefsStore::OpenReport r = s.Open(store);
        EXPECT_EQ(r.outcome, Outcome::ReadOnly) << r.message;
        EXPECT_NE(r.message.find("full disk"), std::string::npos) << r.message;
        EXPECT_NE(r.message.find("cannot save"), std::string::npos) << r.message;
        EXPECT_EQ(s.GetInt("TotalEarning"), 1500);
        EXPECT_EQ(s.GetString("nameIs"), "K");
        EXPECT_FALSE(s.SetInt("GlobalKill", 3));
    }
    EXPECT_TRUE(Listing(disk) == before);
    fs::remove(disk / "filler");
    ExpectSavesAgain(store);
}

// The same path without a mount: a file-size limit of zero makes every write fail, as a full
// disk does, in a child so the limit binds no one else.
TEST_F(PrefsStoreTest, AStoreThatRefusesEveryWriteIsStillRead)
{
    SaveKeys(path);
    auto noWrites = [] {
        ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of killing
        struct rlimit limit{0, 0};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    };
    int status = InChild(false, dir, noWrites, [&] {
        PrefsStore s;
        PrefsStore::OpenReport r = s.Open(path);
        EXPECT_EQ(r.outcome, Outcome::ReadOnly) << r.message;
        EXPECT_NE(r.message.find("cannot save"), std::string::npos) << r.message;
        EXPECT_EQ(s.GetInt("TotalEarning"), 1500);
        EXPECT_EQ(s.GetString("nameIs"), "K");
        EXPECT_FALSE(s.SetInt("TotalEarning", 1));
    });
    EXPECT_EQ(status, 0);
    ExpectSavesAgain(path);
}

// Another program holding a write transaction must not stall the game: writes return at once,
// stay pending with each key's latest change, and land in order once the lock is gone.
TEST_F(PrefsStoreTest, WritesWaitingForAnotherProgramsLockArePendingNotLost)
{
    PrefsStore s;
    s.Open(path);
    ASSERT_TRUE(s.SetInt("kept", 1));
    ASSERT_TRUE(s.SetInt("dropped", 1));

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(s.SetInt("TotalEarning", 1000));
    EXPECT_NE(s.LastError().find("locked"), std::string::npos) << s.LastError();
    s.SetInt("TotalEarning", 1150);  // replaces the pending 1000
    s.SetString("nameIs", "K");
    s.DeleteKey("dropped");
    s.SetInt("kept", 2);
    s.DeleteKey("kept");
    s.SetInt("kept", 3);  // deleted and written again: the last change wins
    EXPECT_FALSE(s.Checkpoint());
    // The old behaviour waited two seconds on each of these for the lock, then dropped them.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
    EXPECT_EQ(s.PendingCount(), 4u);
    EXPECT_EQ(s.GetInt("TotalEarning"), 1150);  // reads see the run's values meanwhile
    EXPECT_FALSE(s.HasKey("dropped"));
    EXPECT_FALSE(s.FlushPending());

    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    EXPECT_TRUE(s.FlushPending()) << s.LastError();
    EXPECT_EQ(s.PendingCount(), 0u);
    EXPECT_TRUE(s.SetInt("GlobalKill", 2));
    s.Close();

    PrefsStore again;
    again.Open(path);
    EXPECT_EQ(again.GetInt("TotalEarning"), 1150);
    EXPECT_EQ(again.GetString("nameIs"), "K");
    EXPECT_EQ(again.GetInt("kept"), 3);
    EXPECT_FALSE(again.HasKey("dropped"));
    EXPECT_EQ(again.GetInt("GlobalKill"), 2);
    EXPECT_EQ(IntegrityCheck(path), "ok");
}

// Close waits a little for a lock so the last changes are saved; a lock that outlives the wait
// loses them, and the store says how many.
TEST_F(PrefsStoreTest, CloseSavesPendingWritesOnceTheLockIsGone)
{
    sqlite3* other = nullptr;
    {
        PrefsStore s;
        s.Open(path);
        ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        EXPECT_FALSE(s.SetInt("TotalEarning", 1000));
        std::thread release([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        });
        s.Close();
        release.join();
        EXPECT_EQ(s.PendingCount(), 0u) << s.LastError();
    }
    sqlite3_close(other);
    PrefsStore again;
    again.Open(path);
    EXPECT_EQ(again.GetInt("TotalEarning"), 1000);
}

// A lock that outlives the close's wait costs that one wait, not one for the last writes and another
// for the checkpoint; the writes it kept out are counted as lost.
TEST_F(PrefsStoreTest, CloseUnderALockThatOutlivesTheWaitWaitsOnce) {
    sqlite3* other = nullptr;
    PrefsStore s;
    s.Open(path);
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(s.SetInt("TotalEarning", 1000));
    const auto start = std::chrono::steady_clock::now();
    s.Close();
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    EXPECT_GE(waited.count(), PrefsStore::kCloseWaitMs * 9 / 10) << "the close waits for the lock";
    EXPECT_LT(waited.count(), PrefsStore::kCloseWaitMs * 3 / 2) << "and only once";
    EXPECT_EQ(s.PendingCount(), 1u);
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}

// A child writes an increasing counter, reporting each value after its write returned, and
// is killed at random moments. Every committed value must survive, and the file must stay
// sound; the kill may land between a commit and its report, so one more is allowed.
TEST_F(PrefsStoreTest, CommittedWritesSurviveSigkill)
{
    std::mt19937 rng(20261223);
    std::uniform_int_distribution<int> delayUs(0, 15000);
    int32_t lastSeen = 0;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const platform::testing::KilledWriter run = platform::testing::KillWriterAfter(
            std::chrono::microseconds(delayUs(rng)), lastSeen, [&](const std::function<void(int32_t)>& report) {
                PrefsStore s;
                Outcome o = s.Open(path).outcome;
                if (o != Outcome::Opened && o != Outcome::Created) _exit(3);
                int32_t v = s.GetInt("counter");
                for (;;) {
                    ++v;
                    if (!s.SetInt("counter", v)) _exit(4);
                    s.SetString("blob", std::string(size_t(v % 700), 'b')); // varies page use
                    report(v);
                }
            });
        ASSERT_TRUE(run.killed) << "child exited early with " << run.exitCode;
        const int32_t reported = run.reported;

        if (!fs::exists(path)) {  // killed before it created the file
            ASSERT_EQ(reported, 0);
            continue;
        }
        ASSERT_EQ(IntegrityCheck(path), "ok");
        PrefsStore s;
        PrefsStore::OpenReport r = s.Open(path);
        ASSERT_TRUE(r.outcome == Outcome::Opened) << r.message;
        int32_t stored = s.GetInt("counter");
        EXPECT_TRUE(stored == reported || stored == reported + 1)
            << "stored " << stored << ", last reported " << reported;
        lastSeen = stored;
    }
    EXPECT_GT(lastSeen, 40);  // the child did get to write between kills
}

}  // namespace
