/*
 * Checks the icon cache and the settings reader against bad input as well as good. The ID and
 * settings tests need no engine, while the cache file tests run on AdsWorld, whose SetUp points
 * the data folder at a temporary one. Real PNG bytes come from the Png helper, so a refusal can be
 * pinned on the name or on the content alone.
 */
#include "game/ads/AdsTestWorld.h"

#include "game/ads/IconCache.h"

using namespace adstest;

namespace {

TEST(IconCacheIds, OnlyPlainPackageIdsNameAFile) {
    for (const char* ok : {"com.maker.game", "a", "A_b-9.x"}) EXPECT_TRUE(IconCache::IsSafePackageId(ok)) << ok;
    // The length is given because a plain C string would end at the NUL and become "com.a", a
    // valid ID; the 7 counts the NUL and the "b" after it.
    const std::string withNul("com.a\0b", 7);
    // The cases fall to different rules: "" to the empty check, "../../x" and ".hidden" to the
    // leading dot, 201 letters to the length limit, "a..b" to the doubled dot, and the rest to the
    // character set.
    for (const std::string& bad :
         {std::string(""), std::string("../../x"), std::string("a/b"), std::string(".hidden"), std::string("a..b"),
          std::string(201, 'a'), withNul, std::string("a b"), std::string("a\\b"), std::string("caf\xc3\xa9")})
        EXPECT_FALSE(IconCache::IsSafePackageId(bad)) << bad;
}

// PathOf gives "" without a data folder, so these tests need the one AdsWorld sets up.
class IconCacheFiles : public AdsWorld {};

TEST_F(IconCacheFiles, KeepsOnlyPicturesAndDropsBrokenOnes) {
    std::string why;
    EXPECT_FALSE(IconCache::Store("com.a", "not a picture", &why));
    EXPECT_FALSE(why.empty());
    EXPECT_FALSE(IconCache::Exists("com.a"));
    // The bytes are a real picture here, so only the name can be the cause of the refusal.
    EXPECT_FALSE(IconCache::Store("../escape", Png(4, platform::Color::White()), &why));
    // This is where the ID would have led: "data/../escape.png" under the root is "escape.png" in
    // the root itself.
    EXPECT_FALSE(fs::exists(root.path() / "escape.png"));
    ASSERT_TRUE(IconCache::Store("com.a", Png(4, platform::Color::White()), &why)) << why;
    EXPECT_TRUE(fs::exists(DataDir() / "com.a.png"));
    EXPECT_TRUE(IconCache::Load("com.a"));
    // A file damaged on disk is removed, so the icon is fetched again.
    std::ofstream(DataDir() / "com.a.png", std::ios::trunc) << "garbage";
    EXPECT_FALSE(IconCache::Load("com.a"));
    EXPECT_FALSE(IconCache::Exists("com.a"));
}

// An icon is written beside its name and renamed: a pipe left under the temporary name is replaced,
// not written into (which would wait for a reader for good).
TEST_F(IconCacheFiles, APipeUnderTheTemporaryNameDoesNotBlockAStore) {
    // The name must match the one Store builds, the ID followed by ".png" and then ".part";
    // otherwise the test would pass without meeting the pipe.
    const fs::path part = DataDir() / "com.a.png.part";
    ASSERT_TRUE(platform::testing::MakeFifo(part));
    bool stored = false;
    EXPECT_TRUE(platform::testing::ReturnsWithoutBlocking(
        part, [&] { stored = IconCache::Store("com.a", Png(4, platform::Color::White())); }));
    EXPECT_TRUE(stored);
    EXPECT_TRUE(IconCache::Load("com.a"));
    // The rename moved the new file away from the temporary name, so neither pipe nor leftover
    // remains.
    EXPECT_FALSE(fs::exists(part));
}

TEST_F(IconCacheFiles, SeedsShippedIconsWithoutReplacingCachedOnes) {
    const fs::path shipped = root.path() / "assets" / "icons";
    fs::create_directories(shipped);
    std::ofstream(shipped / "com.one.png", std::ios::binary) << Png(4, platform::Color(1, 0, 0, 1));
    std::ofstream(shipped / "com.two.png", std::ios::binary) << Png(4, platform::Color(0, 1, 0, 1));
    std::ofstream(shipped / "com.bad.png", std::ios::binary) << "not a picture";
    std::ofstream(shipped / "notes.txt") << "ignored";
    // Cached at 8 pixels while the shipped icon has 4, so the width read below tells which one
    // survived.
    IconCache::Store("com.two", Png(8, platform::Color(0, 0, 1, 1)));
    // Only "com.one" counts: "com.two" is cached already, "com.bad" fails to decode, and
    // "notes.txt" has the wrong extension.
    EXPECT_EQ(IconCache::SeedFrom(shipped.string()), 1);
    EXPECT_TRUE(IconCache::Exists("com.one"));
    EXPECT_EQ(IconCache::Load("com.two")->Width(), 8); // the cached one stays
    EXPECT_FALSE(IconCache::Exists("com.bad"));
    EXPECT_EQ(IconCache::SeedFrom((root.path() / "absent").string()), 0);
}

TEST(AdSettingsFile, ValuesAreCheckedOneByOne) {
    std::vector<std::string> problems;
    // Good and bad values are mixed on purpose, to show that a refused field falls back to its
    // default without dragging its neighbours along.
    const AdSettings s = AdSettings::FromText(R"({
        "GameId": "../x", "passPhrase": "short", "network": "sometimes", "packageName": "com.ok.app",
        "loadingWindow": 4, "requestTimeout": 0, "interstitialGap": 30, "debugLog": "yes",
        "houseAds": [ {"package": "com.a", "title": "A", "icon": "ads/a.png"},
                      {"package": "../b", "title": "B", "icon": "ads/b.png"},
                      {"package": "com.c", "title": "C", "icon": "/etc/c.png"} ] })",
                                              "AdSettings.json", &problems);
    const AdSettings defaults;
    EXPECT_EQ(s.gameId, defaults.gameId);
    EXPECT_EQ(s.passPhrase, defaults.passPhrase);
    EXPECT_EQ(s.network, defaults.network);
    EXPECT_EQ(s.requestTimeout, defaults.requestTimeout);
    EXPECT_EQ(s.packageName, "com.ok.app");
    EXPECT_EQ(s.loadingWindow, 4.0f);
    EXPECT_EQ(s.interstitialGap, 30.0f);
    // House ads are judged entry by entry: the second falls for its package ID and the third for
    // its absolute icon path, while the first stays.
    ASSERT_EQ(s.houseAds.size(), 1u);
    EXPECT_EQ(s.houseAds[0].package, "com.a");
    // Seven refusals: GameId, passPhrase, network, requestTimeout, debugLog and two house ads.
    EXPECT_EQ(problems.size(), 7u);
    // rfind with position 0 can match only at the start, so this tests that each message begins
    // with the source name.
    for (const auto& p : problems) EXPECT_EQ(p.rfind("AdSettings.json: ", 0), 0u) << p;

    problems.clear();
    // Valid JSON that is not an object, then text that does not parse, then an absent file: the
    // defaults come back each time, and the shared list ends with one problem for each.
    EXPECT_EQ(AdSettings::FromText("[1, 2]", "f", &problems).gameId, defaults.gameId);
    EXPECT_EQ(AdSettings::FromText("{ broken", "f", &problems).gameId, defaults.gameId);
    EXPECT_EQ(AdSettings::Load("/nonexistent/AdSettings.json", &problems).gameId, defaults.gameId);
    EXPECT_EQ(problems.size(), 3u);
}

// The settings file is in the streaming-assets folder, which the player can reach: a named pipe or
// a folder in its place is refused at once and the defaults apply.
TEST(AdSettingsFile, OnlyARegularFileIsReadAndNothingBlocks) {
    platform::testing::TempFolder dir("adsettings");
    const fs::path pipe = dir.path() / "AdSettings.json";
    ASSERT_TRUE(platform::testing::MakeFifo(pipe));
    fs::create_directory(dir.path() / "folder.json");
    const AdSettings defaults;
    for (const auto& [path, says] :
         {std::pair{pipe, "named pipe"}, std::pair{dir.path() / "folder.json", "directory"}}) {
        std::vector<std::string> problems;
        AdSettings s;
        // A marker that differs from the default, so the comparison below proves that Load really
        // returned the defaults.
        s.gameId = "not read";
        EXPECT_TRUE(platform::testing::ReturnsWithoutBlocking(pipe, [&] {
            s = AdSettings::Load(path.string(), &problems);
        })) << path;
        EXPECT_EQ(s.gameId, defaults.gameId);
        ASSERT_EQ(problems.size(), 1u) << path;
        // Load names the full path it was given, where the FromText test above sees the source
        // name passed in.
        EXPECT_EQ(problems[0].rfind(path.string() + ": ", 0), 0u) << problems[0];
        EXPECT_NE(problems[0].find(says), std::string::npos) << problems[0];
    }
}

} // namespace
