#pragma once
// Test support for the ad code: fresh data and streaming-assets folders, a loopback server for the
// documents and icons, the mobile profile, the network reported reachable, the SDK's statics back
// at process start, a recording mediation service, and frames stepped while real transfers run.
// Header-only; used by tests alone.
#include "game/ads/AGameUtils.h"
#include "game/ads/BackToMainMenuAd.h"
#include "game/ads/LoadAdIcon.h"
#include "game/ads/PlayerPrefManager.h"
#include "game/ads/Privacy_PolicyUIText.h"
#include "game/ads/UtilsSdk.h"
#include "game/ads/VoltaroAds.h"
#include "game/ads/ZephroAds.h"
#include "game/ads/Zephrolocal.h"
#include "game/saved/SavedKeys.h"
#include "platform/ads/Mediation.h"
#include "platform/ads/NullMediation.h"
#include "platform/app/App.h"
#include "platform/app/UrlOpener.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/crypto/DocumentCipher.h"
#include "platform/http/Http.h"
#include "platform/http/LoopbackServer.h"
#include "platform/http/Reachability.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Image.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TempFolder.h"
#include "platform/time/Time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

namespace adstest {

namespace fs = std::filesystem;
constexpr float kFrame = 1.0f / 30.0f;
constexpr const char* kPass = "Blk7-Ads!Cfg2026"; // the fixtures' pass phrase
constexpr const char* kGameId = "TST";

inline std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(BLACKLINE_ADS_FIXTURES) + "/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::string Png(int size, platform::Color c) {
    auto bytes = platform::Image(size, size, c).EncodePng();
    return std::string(bytes.begin(), bytes.end());
}

// A configuration document with the given IDs element attributes.
inline std::string Document(const std::string& attributes) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Config><IDs " + attributes + "/></Config>";
}

class AdsWorld : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Engine::Get().Reset();
        platform::App::Reset();
        platform::Prefs::Close();
        platform::Time::Reset();
        platform::Time::SetTimeScale(1.0f);
        platform::App::SetDataDir((root.path() / "data").string());
        platform::App::SetStreamingAssetsDir((root.path() / "assets").string());
        fs::create_directories(root.path() / "data");
        fs::create_directories(root.path() / "assets");
        platform::App::SetPlatform(platform::RuntimePlatform::Android);
        auto opener = std::make_unique<platform::NullUrlOpener>();
        urls = opener.get();
        platform::App::SetUrlOpener(std::move(opener));
        AdSettings settings;
        settings.gameId = kGameId;
        settings.passPhrase = kPass;
        settings.network = "online";
        settings.requestTimeout = 1.5f;
        AGameUtils::UseSettings(settings);
        platform::Prefs::SetString(SavedKeys::GameId, kGameId);
        ZephroAds::Reset();
        Zephrolocal::ResetStatics();
        UtilsSdk::isDebugOn = false;
        VoltaroAds::_instance.reset();
        BackToMainMenuAd::isBack = false;
        Privacy_PolicyUIText::result.clear();
        Privacy_PolicyUIText::check = false;
        auto m = std::make_unique<platform::NullMediation>();
        mediation = m.get();
        platform::Mediation::Install(std::move(m));
        platform::Random::Seed(7);
        platform::Log::StartCapture();
    }
    void TearDown() override {
        platform::Log::StopCapture();
        platform::Engine::Get().Reset();
        platform::Http::CancelAll();
        platform::Mediation::Reset();
        platform::Reachability::SetMode(platform::NetworkMode::Auto);
        AGameUtils::ForgetSettings();
        platform::App::Reset();
        platform::Prefs::Close();
    }

    std::string Encipher(const std::string& plain) { return platform::DocumentCipher::Encipher(plain, kPass); }
    // Writes a streaming-assets file of this game id.
    void Ship(const std::string& name, const std::string& bytes) {
        std::ofstream(root.path() / "assets" / (std::string(kGameId) + name), std::ios::binary) << bytes;
    }
    fs::path DataDir() const { return root.path() / "data"; }

    // Loads a one-scene build list built by `build` (index 0), and a second empty scene (index 1).
    // Each load starts a fresh run of the engine: nothing kept from an earlier one.
    void Load(std::function<void(platform::Scene&)> build) {
        platform::Engine::Get().Reset();
        platform::Engine::Get().SetBuildList({{"Zero", std::move(build)}, {"One", [](platform::Scene&) {}}});
        platform::Engine::Get().LoadSceneNow(0);
    }
    // Steps frames until `done` or `seconds` of frame time. Frames stepped while a transfer is under
    // way pause a little and do not count (up to 10 s of real time), so a slow machine gets the same
    // outcome as a fast one.
    bool StepUntil(const std::function<bool()>& done, float seconds) {
        const int frames = static_cast<int>(seconds / kFrame);
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < frames;) {
            if (done()) return true;
            platform::Engine::Get().Frame(kFrame);
            const bool waiting =
                platform::Http::Active() > 0 && std::chrono::steady_clock::now() - start < std::chrono::seconds(10);
            if (waiting)
                std::this_thread::sleep_for(std::chrono::milliseconds(3));
            else
                ++i;
        }
        return done();
    }
    // Exactly that many frames, whatever the transfers do.
    void Step(float seconds) {
        const int frames = static_cast<int>(seconds / kFrame);
        for (int i = 0; i < frames; ++i) platform::Engine::Get().Frame(kFrame);
    }
    // Waits in real time for the transfers under way, stepping frames meanwhile.
    bool SettleTransfers(double maxSeconds) {
        const auto start = std::chrono::steady_clock::now();
        while (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < maxSeconds) {
            platform::Engine::Get().Frame(kFrame);
            if (platform::Http::Active() == 0) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return platform::Http::Active() == 0;
    }
    static bool Logged(const std::string& text) { return platform::Log::CapturedContains(text); }

    platform::testing::TempFolder root{"ads"};
    platform::testing::LoopbackServer server;
    platform::NullMediation* mediation = nullptr;
    platform::NullUrlOpener* urls = nullptr;
};

} // namespace adstest
