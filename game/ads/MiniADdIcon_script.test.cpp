#include "game/ads/AdsTestWorld.h"

#include "game/ads/IconCache.h"
#include "game/ads/MiniADdIcon_script.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"

using namespace adstest;

namespace {

// A PNG whose header claims 30000 x 30000 pixels (its data is not there): the decoder must refuse
// it from the header alone.
std::string HugePngHeader() {
    // A correct CRC-32 keeps the header valid, so a refusal can't be put down to a bad checksum.
    auto crc = [](const std::string& s) {
        std::uint32_t c = 0xFFFFFFFFu;
        for (unsigned char b : s) {
            c ^= b;
            // The mask is all ones when the low bit is set and zero otherwise, which applies the
            // polynomial without a branch.
            for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
        }
        return c ^ 0xFFFFFFFFu;
    };
    // PNG stores numbers with the high byte first: 30000 is 0x7530 and becomes the bytes 00 00 75
    // 30.
    auto be32 = [](std::uint32_t v) { return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; };
    std::string ihdr = "IHDR" + be32(30000) + be32(30000) + std::string{8, 6, 0, 0, 0};
    // The length 13 counts two 4-byte sizes and 5 more bytes, without the chunk type, while the
    // checksum covers type and data together.
    return std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + ihdr + be32(crc(ihdr));
}

class MiniIcon : public AdsWorld {
protected:
    void SetUp() override {
        AdsWorld::SetUp();
        for (const char* id : {"com.a", "com.b"})
            server.Serve(std::string("/icons/") + id + ".png", 200, Png(16, platform::Color(0.9f, 0.3f, 0.1f, 1.0f)),
                         "image/png");
        // Status 200 and an image type make the transfer succeed, so only decoding can turn this
        // one down.
        server.Serve("/icons/com.text.png", 200, "not a picture at all", "image/png");
        server.Serve("/icons/com.huge.png", 200, HugePngHeader(), "image/png");
    }
    // The icon as the menu carries it: a 100-unit UI image with a child for the next icon and a
    // close button.
    void Build(bool rotate, bool withChild = true) {
        Load([rotate, withChild](platform::Scene& s) {
            auto& canvas = platform::ui::UiFactory::CreateCanvas(s, "Canvas");
            auto& image = platform::ui::UiFactory::CreateImage(canvas.object(), "Icon",
                                                               {{0.0f, 0.0f}, {100.0f, 100.0f}, {0.0f, 0.0f}});
            if (withChild) {
                // Created before "Close" so that it is the first child, the one the component
                // takes for the next icon.
                platform::ui::UiFactory::CreateImage(image.object(), "Next",
                                                     {{0.5f, 0.5f}, {100.0f, 100.0f}, {100.0f, 0.0f}});
                platform::ui::UiFactory::CreateImage(image.object(), "Close",
                                                     {{1.0f, 1.0f}, {30.0f, 30.0f}, {10.0f, 10.0f}});
            }
            image.object().AddComponent<MiniADdIcon_script>().switchadicon = rotate;
            s.CreateObject("Sdk").AddComponent<PlayerPrefManager>();
        });
    }
    platform::Object& IconObject() { return *platform::Engine::Get().activeScene().FindPath("Canvas/Icon"); }
    MiniADdIcon_script& Icon() { return *IconObject().GetComponent<MiniADdIcon_script>(); }
    // Reads private state as text through the component's described fields; an unknown name gives
    // "?".
    std::string Field(const char* name) {
        for (const auto& f : MiniADdIcon_script::StaticType().fields)
            if (f.name == name) return f.get(Icon()).ToString();
        return "?";
    }
    void Promote(std::vector<std::string> ids) {
        ZephroAds::arlist.clear();
        for (auto& id : ids) ZephroAds::arlist.push_back(server.Url("/icons/" + id + ".png"));
    }
};

TEST_F(MiniIcon, FirstIconIsDownloadedCachedShownAndOpensItsStorePage) {
    Promote({"com.a"});
    Build(false);
    Step(kFrame);
    // Nothing to close while no picture shows.
    EXPECT_FALSE(IconObject().FindChild("Close")->activeSelf());
    ASSERT_TRUE(StepUntil([&] { return IconCache::Exists("com.a"); }, 3.0f));
    Step(kFrame * 2);
    auto* image = IconObject().GetComponent<platform::ui::Image>();
    EXPECT_TRUE(image->enabled());
    EXPECT_TRUE(IconObject().FindChild("Close")->activeSelf());
    EXPECT_FALSE(image->sprite.empty());
    EXPECT_EQ(image->sprite.pixelsPerUnit, 128.0f);
    Icon().OnMiniaddicon();
    ASSERT_EQ(urls->opened.size(), 1u);
    EXPECT_NE(urls->opened[0].find("com.a"), std::string::npos);
    EXPECT_EQ(server.Hits("/icons/com.a.png"), 1);

    // A second run of the scene shows the cached icon without asking the server.
    Build(false);
    Step(kFrame * 3);
    EXPECT_FALSE(IconObject().GetComponent<platform::ui::Image>()->sprite.empty());
    // The count is still 1 from the first run, which proves that the second picture came from the
    // cache.
    EXPECT_EQ(server.Hits("/icons/com.a.png"), 1);
}

TEST_F(MiniIcon, BadIconsHideTheIconAndAreNeverCached) {
    // Three ways to fail: a body that is no picture, a picture with far too many pixels, and a
    // path the server was never given.
    for (const char* id : {"com.text", "com.huge", "com.absent"}) {
        SCOPED_TRACE(id);
        Promote({id});
        Build(false);
        EXPECT_TRUE(StepUntil([&] { return !IconObject().activeSelf(); }, 3.0f));
        EXPECT_TRUE(Logged("this run"));
        EXPECT_FALSE(IconCache::Exists(id));
    }
    // Nothing but the store files lies in the data folder.
    for (const auto& e : fs::directory_iterator(DataDir()))
        EXPECT_EQ(e.path().filename().string().rfind("prefs", 0), 0u) << e.path();
}

// The promoted list comes from downloaded documents: an icon address naming a local file is refused
// like any other scheme than http(s), so a picture on the player's disk is never shown or cached,
// neither as the first icon nor as the next one of the rotation.
TEST_F(MiniIcon, AnIconAddressOfALocalFileIsNeverRead) {
    const fs::path secret = root.path() / "elsewhere" / "com.local.png";
    fs::create_directories(secret.parent_path());
    std::ofstream(secret, std::ios::binary) << Png(16, platform::Color::White());
    ZephroAds::arlist = {"file://" + secret.string()};
    Build(false);
    EXPECT_TRUE(StepUntil([&] { return !IconObject().activeSelf(); }, 3.0f));
    EXPECT_TRUE(Logged("this run"));
    EXPECT_FALSE(IconCache::Exists("com.local"));

    // The rotation's next icon: the first pick is the cached http one, every next pick the local
    // file, refused at once each time.
    IconCache::Store("com.a", Png(8, platform::Color::White()));
    ZephroAds::arlist = {server.Url("/icons/com.a.png"), "file://localhost" + secret.string()};
    for (int seed = 1; seed < 50; ++seed) {
        platform::Random::Seed(static_cast<std::uint32_t>(seed));
        Build(true);
        Step(kFrame * 2);
        if (Field("tempaddpackage") == "com.a") break;
    }
    ASSERT_EQ(Field("tempaddpackage"), "com.a");
    Step(5.0f);
    EXPECT_TRUE(IconObject().activeSelf());
    // Only the http icon can have come in as the next one (after the draws that keep the current app).
    EXPECT_TRUE(Field("isNicon") == "false" || Field("switchtempaddpackage") == "com.a")
        << Field("switchtempaddpackage");
    EXPECT_TRUE(Logged("next icon com.local not loaded: only http and https URLs are fetched"));
    EXPECT_FALSE(IconCache::Exists("com.local"));
    EXPECT_EQ(server.Hits("/icons/com.a.png"), 0);
}

TEST_F(MiniIcon, HiddenWithoutAppsOrWithAdsRemoved) {
    Build(false);
    Step(kFrame * 2);
    EXPECT_FALSE(IconObject().activeSelf()); // empty list on the mobile profile
    Promote({"com.a"});
    Load([](platform::Scene& s) {
        // The list is filled this time, so only the adsRemoved flag can hide the icon; the zero
        // hits below show that it also stops the download.
        s.CreateObject("Sdk").AddComponent<PlayerPrefManager>().adsRemoved = true;
        auto& canvas = platform::ui::UiFactory::CreateCanvas(s, "Canvas");
        platform::ui::UiFactory::CreateImage(canvas.object(), "Icon", {}).object().AddComponent<MiniADdIcon_script>();
    });
    Step(kFrame * 2);
    EXPECT_FALSE(IconObject().activeSelf());
    EXPECT_EQ(server.Hits("/icons/com.a.png"), 0);
}

TEST_F(MiniIcon, RotationSlidesToTheOtherAppAndBack) {
    Promote({"com.a", "com.b"});
    // Both icons are cached beforehand, so no download time disturbs the timing checks below.
    IconCache::Store("com.a", Png(8, platform::Color::White()));
    IconCache::Store("com.b", Png(8, platform::Color::White()));
    Build(true);
    Step(kFrame * 2);
    const std::string first = Field("tempaddpackage");
    ASSERT_TRUE(first == "com.a" || first == "com.b") << first;
    // The first pick is random, so the expected order is worked out from it.
    const std::string other = first == "com.a" ? "com.b" : "com.a";
    Step(2.2f); // the next app is preloaded 2 s after the pick
    EXPECT_EQ(Field("isNicon"), "true");
    EXPECT_EQ(Field("switchtempaddpackage"), other);
    // About 4.2 s after the pick, the slide is some 0.2 s old and the icon is well left of its
    // start.
    Step(2.0f); // the slide starts 4 s after the pick and lasts 0.5 s
    EXPECT_EQ(Field("checktransition"), "true");
    EXPECT_LT(IconObject().transform().localPosition().x, 0.0f);
    Step(0.6f);
    EXPECT_EQ(Field("checktransition"), "false");
    EXPECT_EQ(Field("tempaddpackage"), other);
    EXPECT_EQ(IconObject().transform().localPosition().x, 0.0f);
    Icon().OnMiniaddicon();
    EXPECT_NE(urls->opened.back().find(other), std::string::npos);
    // Paused games rotate too: the waits are in real time.
    platform::Time::SetTimeScale(0.0f);
    // The new app is listed once, so it stays 2 s and then slides for 0.5 s; 2.6 s covers that
    // second slide but not a third.
    Step(2.6f);
    EXPECT_EQ(Field("tempaddpackage"), first);
}

TEST_F(MiniIcon, OneAppSlidesOntoItselfAndNoChildMeansNoRotation) {
    Promote({"com.a"});
    IconCache::Store("com.a", Png(8, platform::Color::White()));
    Build(true);
    Step(4.7f);
    EXPECT_EQ(Field("tempaddpackage"), "com.a");
    EXPECT_EQ(Field("recursivecalls"), "0"); // the 13th draw was taken
    Build(true, /*withChild=*/false);
    Step(kFrame * 2);
    EXPECT_EQ(Field("switchadicon"), "false");
    Step(5.0f);
    // Only the http icon can have come in as the next one (after the draws that keep the current app).
    EXPECT_TRUE(Field("isNicon") == "false" || Field("switchtempaddpackage") == "com.a")
        << Field("switchtempaddpackage");
}

TEST_F(MiniIcon, CloseButtonHidesTheIconForElevenSeconds) {
    Promote({"com.a"});
    IconCache::Store("com.a", Png(8, platform::Color::White()));
    Build(false);
    Step(kFrame * 3);
    Icon().OnCrossbtn();
    EXPECT_FALSE(IconObject().activeSelf());
    Step(10.8f);
    EXPECT_FALSE(IconObject().activeSelf());
    // 11.2 s in total, just past the 11 s delay; the check at 10.8 s falls just before it.
    Step(0.4f);
    EXPECT_TRUE(IconObject().activeSelf());
}

} // namespace
