#include "platform/scene/TempFolder.h"
#include "platform/prefs/PrefsCheckpoint.h"

#include "platform/prefs/Prefs.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace fs = std::filesystem;
using namespace platform;

namespace {

// Opens a copy of the main database file alone, as a power cut after the last sync would leave
// it: only what was checkpointed into it is there.
int32_t ValueInMainFileOnly(const fs::path& dir, const char* key)
{
    fs::path copy = dir / "copy";
    fs::create_directories(copy);
    fs::copy_file(dir / "prefs.db", copy / "prefs.db", fs::copy_options::overwrite_existing);
    fs::remove(copy / "prefs.db-wal");
    PrefsStore s;
    s.Open((copy / "prefs.db").string());
    return s.GetInt(key, -1);
}

TEST(PrefsCheckpoint, ASceneChangeSyncsWritesIntoTheMainFile)
{
    platform::testing::TempFolder folder("ckpt");
    const fs::path& dir = folder.path();
    ASSERT_TRUE(Prefs::Open(dir.string()));

    Engine& engine = Engine::Get();
    engine.Reset();
    PrefsCheckpoint checkpoint;
    engine.AddSystem(&checkpoint);
    engine.SetBuildList({{"A", [](Scene& s) { s.CreateObject("a"); }}, {"B", [](Scene& s) { s.CreateObject("b"); }}});
    engine.LoadSceneNow(0);
    engine.Frame(0.02f);

    Prefs::SetInt("TotalEarning", 1150);
    EXPECT_EQ(ValueInMainFileOnly(dir, "TotalEarning"), -1);  // still only in the log
    const int before = checkpoint.Count();
    engine.LoadScene("B");
    engine.Frame(0.02f);
    EXPECT_EQ(checkpoint.Count(), before + 1);
    EXPECT_EQ(ValueInMainFileOnly(dir, "TotalEarning"), 1150);

    engine.RemoveSystem(&checkpoint);
    engine.Reset();
    Prefs::Close();
}

}  // namespace
