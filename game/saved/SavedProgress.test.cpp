/*
 * Checks the saved-key table and the counter, campaign, kill-key and marker helpers against
 * literal expected values. The counter and marker tests go through the real preferences store, so
 * each begins with a PrefsReset; the table and key-building tests touch no store. Keys are spelled
 * out as text instead of taken from the SavedKeys constants, so a renamed constant value that
 * would orphan existing saves fails here.
 */
#include "game/saved/SavedKeys.h"
#include "game/saved/SavedProgress.h"

#include "platform/prefs/Prefs.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using platform::Prefs;

namespace {

// Closes the store before and after a test, so that values written by one test don't become the
// starting values of the next.
struct PrefsReset {
    PrefsReset() { Prefs::Close(); }
    ~PrefsReset() { Prefs::Close(); }
};

TEST(SavedKeysTable, EveryKeyOnceWithItsTypeAndDefault) {
    std::set<std::string_view> seen;
    // insert reports false in .second for a key already in the set, which is how a duplicate table
    // entry shows up.
    for (const SavedKeyInfo& k : SavedKeys::All()) EXPECT_TRUE(seen.insert(k.key).second) << k.key;
    // Case matters: both spellings are separate keys.
    EXPECT_TRUE(seen.count("firstattempt") && seen.count("FirstAttempt"));
    EXPECT_TRUE(seen.count("nextClick"));
    for (int i = 1; i <= 12; ++i) EXPECT_TRUE(seen.count("Gun" + std::to_string(i))) << i;
    // ASSERT ends the test on a null entry, before the next line dereferences it.
    ASSERT_NE(SavedKeys::Find("Volume"), nullptr);
    EXPECT_EQ(SavedKeys::Find("Volume")->type, SavedType::Float);
    EXPECT_EQ(SavedKeys::Find("nameIs")->type, SavedType::String);
    EXPECT_EQ(SavedKeys::Find("GameId")->type, SavedType::String);
    EXPECT_EQ(SavedKeys::Find("Game Type")->type, SavedType::Int);
    // Saved-run keys are built from a mission name at run time, so the table has no entry for
    // them.
    EXPECT_EQ(SavedKeys::Find("Mission1Saved"), nullptr);
}

TEST(SavedProgress, CountersReadModifyWriteFromAbsent) {
    PrefsReset reset;
    EXPECT_EQ(SavedProgress::AddToInt("GlobalKill", 1), 1);
    EXPECT_EQ(SavedProgress::AddToInt("GlobalKill", 1), 2);
    Prefs::SetInt("TotalEarning", 1000);
    EXPECT_EQ(SavedProgress::AddToInt("TotalEarning", 150), 1150);
    EXPECT_EQ(Prefs::GetInt("TotalEarning"), 1150);
    // A purchase is a negative step: 1150 - 1150 leaves exactly 0.
    EXPECT_EQ(SavedProgress::AddToInt("TotalEarning", -1150), 0);
}

// The stored type is a 32-bit int: a counter at its limit stays there instead of wrapping (a full
// purse plus a won level must not turn into a debt).
TEST(SavedProgress, CountersSaturateAtTheIntLimits) {
    PrefsReset reset;
    // The rows cover sums past a limit, sums landing exactly on it (INT32_MAX - 150 + 150), and
    // opposite extremes, where INT32_MAX + INT32_MIN is -1 and must not be clamped.
    const struct {
        int32_t before, step, after;
    } cases[] = {
        {INT32_MAX, 1155, INT32_MAX},      {INT32_MAX - 100, 150, INT32_MAX}, {INT32_MAX - 150, 150, INT32_MAX},
        {INT32_MAX, INT32_MAX, INT32_MAX}, {INT32_MIN, -1, INT32_MIN},        {INT32_MIN + 5, -10, INT32_MIN},
        {INT32_MIN, INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MIN, -1},        {-150, 150, 0},
    };
    for (const auto& c : cases) {
        Prefs::SetInt("TotalEarning", c.before);
        EXPECT_EQ(SavedProgress::AddToInt("TotalEarning", c.step), c.after) << c.before << " + " << c.step;
        // The stored value is checked as well as the returned one, since later reads see only the
        // store.
        EXPECT_EQ(Prefs::GetInt("TotalEarning"), c.after) << c.before << " + " << c.step;
    }
}

TEST(SavedProgress, CampaignKeys) {
    // Indices 7 and -1 lie outside 0..3 and fall back to the first campaign's keys.
    const struct { int index; std::string_view level, unlocked; } cases[] = {
        {0, "Level", "unlocked"}, {1, "Level1", "unlocked2"}, {2, "Level2", "unlocked3"},
        {3, "Level3", "unlocked4"}, {7, "Level", "unlocked"}, {-1, "Level", "unlocked"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SavedProgress::KeysOfCampaign(c.index).level, c.level) << c.index;
        EXPECT_EQ(SavedProgress::KeysOfCampaign(c.index).unlocked, c.unlocked) << c.index;
    }
}

TEST(SavedProgress, KillKeyDropsTheCloneSuffix) {
    // "(Clone)" is exactly seven characters, the longest name that still gives an empty key;
    // "A(Clone)", at eight, is the shortest that leaves something.
    const struct { std::string_view name, key; } cases[] = {
        {"EnemySoldier(Clone)", "EnemySoldier"},
        {"A(Clone)", "A"},
        {"Soldier_A", "So"},   // not a copy: the rule still cuts seven characters
        {"(Clone)", ""},
        {"abc", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(SavedProgress::KillKey(c.name), c.key) << c.name;
}

TEST(SavedProgress, MarkersAndSavedRunKey) {
    PrefsReset reset;
    EXPECT_EQ(SavedProgress::SavedRunKey("Mission1"), "Mission1Saved");
    EXPECT_FALSE(SavedProgress::HasMarker("Mission1Saved"));
    SavedProgress::SetMarker("Mission1Saved");
    EXPECT_TRUE(SavedProgress::HasMarker("Mission1Saved"));
    EXPECT_EQ(Prefs::GetInt("Mission1Saved"), 6676);
}

}  // namespace
