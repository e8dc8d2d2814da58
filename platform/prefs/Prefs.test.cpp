#include "platform/scene/TempFolder.h"
#include "platform/prefs/Prefs.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>
#include <unistd.h>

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
        Prefs::Close();
        Log::StopCapture();
    }
    platform::testing::TempFolder folder{"prefs-facade"};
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
    EXPECT_EQ(Prefs::GetInt("Volume", 7), 7);
    Prefs::DeleteKey("nameIs");
    EXPECT_EQ(Prefs::GetString("nameIs", "none"), "none");
    EXPECT_TRUE(Log::Captured().empty());  // an ordinary open says nothing
}

TEST_F(PrefsFacade, WithoutADataFolderValuesStayInMemory)
{
    fs::path cwd = fs::current_path();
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
    std::ofstream(dir / "prefs.db") << "garbage that is not a database, long enough to have a header......";
    ASSERT_TRUE(Prefs::Open(dir.string()));
    ASSERT_EQ(Log::Captured().size(), 1u);
    EXPECT_NE(Log::Captured()[0].find("moved it to"), std::string::npos) << Log::Captured()[0];
    EXPECT_EQ(Prefs::GetInt("TotalEarning"), 0);
}

}  // namespace
