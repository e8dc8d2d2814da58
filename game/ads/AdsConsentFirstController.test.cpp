/*
 * Drives the first scene through both ways in, with consent unanswered and with consent already
 * saved, and follows the splash timer into build index 1. The fixture ships pictures and an
 * enciphered policy text, then Build makes a scene that the tests press buttons in by calling the
 * controller's handlers directly. Time passes only through Step, so a wait of seconds is a count
 * of frames. The last test leaves the controller out and loads scenes holding just the privacy
 * text, whose static members carry over from one scene load to the next.
 */
#include "game/ads/AdsTestWorld.h"

#include "game/ads/AdsConsentFirstController.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

using namespace adstest;

namespace {

// Each test calls Build itself, so it can first change the saved consent or the shipped files that
// the scene will meet when it starts.
class Consent : public AdsWorld {
protected:
    void SetUp() override {
        // The base set-up comes first: it creates the assets folder that Ship writes into, and it
        // sets the platform to Android, which the next line replaces.
        AdsWorld::SetUp();
        platform::App::SetPlatform(platform::RuntimePlatform::Desktop);
        Ship("ConsentS1.jpg", Png(64, platform::Color(0.1f, 0.2f, 0.3f, 1.0f)));
        Ship("ConsentS2.jpg", Png(32, platform::Color(0.2f, 0.9f, 0.3f, 1.0f)));
        Ship("UserSplash.jpg", Png(128, platform::Color(0.05f, 0.05f, 0.1f, 1.0f)));
        // The last word ends in a two-byte UTF-8 character, so the later comparisons also show
        // that bytes outside ASCII survive deciphering and display.
        Ship("UserContent.txt", Encipher("We keep your progress on this device. Caf\xc3\xa9."));
    }
    void Build() {
        Load([](platform::Scene& s) {
            // The base set-up clears VoltaroAds::_instance, so the scene brings a component of its
            // own.
            platform::Object& sdk = s.CreateObject("Sdk");
            sdk.AddComponent<VoltaroAds>();
            auto& canvas = platform::ui::UiFactory::CreateCanvas(s, "Canvas");
            using platform::ui::UiFactory;
            auto& untick = UiFactory::CreateImage(canvas.object(), "Consent", {});
            // The tick panel is a child of the consent panel and goes out of sight with it, while
            // its own activeSelf flag stays as it was. It starts inactive, the unticked state.
            auto& tick = UiFactory::CreateImage(untick.object(), "Tick", {});
            tick.object().SetActive(false);
            auto& text = UiFactory::CreateText(untick.object(), "Policy", {}, "");
            auto& splash = UiFactory::CreateImage(canvas.object(), "Splash", {});
            auto& c = s.CreateObject("Controller").AddComponent<AdsConsentFirstController>();
            c.consentad_untickpanel = &untick.object();
            c.consenttad_tickpanel = &tick.object();
            c.UserSplash = &splash.object();
            // This "Policy" object sits at the scene root and only holds the component; the text
            // it fills is the other one, at Canvas/Consent/Policy.
            s.CreateObject("Policy").AddComponent<Privacy_PolicyUIText>().privacyUI = {&text};
        });
    }
    // The result of FindPath is dereferenced unchecked, so the path must exist in the scene active
    // at that moment. Once the menu at index 1 has loaded, paths of the first scene no longer
    // qualify.
    platform::Object& At(const char* path) { return *platform::Engine::Get().activeScene().FindPath(path); }
    AdsConsentFirstController& Controller() { return *At("Controller").GetComponent<AdsConsentFirstController>(); }
    // Tells only that some sprite is set, not which picture it came from.
    bool HasPicture(const char* path) { return !At(path).GetComponent<platform::ui::Image>()->sprite.empty(); }
};

TEST_F(Consent, FirstStartAsksForConsentThenSplashThenMenu) {
    Build();
    // Three exact frames have to be enough for the pictures and the policy text to arrive, since
    // Step does not wait for transfers.
    Step(kFrame * 3);
    EXPECT_EQ(platform::Engine::Get().activeScene().buildIndex(), 0);
    EXPECT_FALSE(At("Canvas/Splash").activeSelf());
    EXPECT_TRUE(At("Canvas/Consent").activeSelf());
    EXPECT_FALSE(At("Canvas/Consent/Tick").activeSelf());
    EXPECT_TRUE(HasPicture("Canvas/Consent"));
    EXPECT_TRUE(HasPicture("Canvas/Consent/Tick"));
    EXPECT_TRUE(HasPicture("Canvas/Splash"));
    EXPECT_EQ(At("Canvas/Consent/Policy").GetComponent<platform::ui::Text>()->text,
              "We keep your progress on this device. Caf\xc3\xa9.");
    // The file name is the game id "TST" joined directly to "ConsentS1.jpg", behind a file URL
    // prefix.
    EXPECT_EQ(Controller().imagePath1, "file:///" + (root.path() / "assets" / "TSTConsentS1.jpg").string());

    Controller().On_tickbutton();
    EXPECT_TRUE(At("Canvas/Consent/Tick").activeSelf());
    Controller().On_Untickbutton();
    EXPECT_FALSE(At("Canvas/Consent/Tick").activeSelf());
    // Twenty seconds is far beyond the six of the splash, so a timer started by the scene rather
    // than by the answer would show up here as a changed build index.
    Step(20.0f); // no answer, no menu
    EXPECT_EQ(platform::Engine::Get().activeScene().buildIndex(), 0);

    // Calls recorded since the scene loaded are dropped, so the exact list compared below holds
    // just what the button causes, in order: the old banner is hidden before the new one is shown.
    mediation->calls.clear();
    Controller().On_consentokbutton(); // the tick is not needed
    EXPECT_EQ(platform::Prefs::GetInt(SavedKeys::ConsentAd), 1);
    EXPECT_TRUE(At("Canvas/Splash").activeSelf());
    EXPECT_FALSE(At("Canvas/Consent").activeSelf());
    EXPECT_EQ(mediation->calls, (std::vector<std::string>{"HideBanner", "ShowBanner 0"}));
    // The two steps bracket the six-second wait: the menu must still be absent after 5.9 s and
    // present after 6.1 s. At 30 frames a second the wait is about 180 frames, so the margin is
    // some three frames on either side.
    Step(5.9f);
    EXPECT_EQ(platform::Engine::Get().activeScene().buildIndex(), 0);
    Step(0.2f);
    EXPECT_EQ(platform::Engine::Get().activeScene().buildIndex(), 1);
}

TEST_F(Consent, LaterStartsGoStraightToTheSplashAndTheMenu) {
    // Saved before Build because the scene decides by this value when it starts. Load resets the
    // engine but leaves the preferences alone, so the value is still there.
    platform::Prefs::SetInt(SavedKeys::ConsentAd, 1);
    Build();
    Step(kFrame * 2);
    EXPECT_FALSE(At("Canvas/Consent").activeSelf());
    EXPECT_TRUE(At("Canvas/Splash").activeSelf());
    EXPECT_TRUE(At("Canvas/Consent/Policy").GetComponent<platform::ui::Text>()->text.empty()); // not read
    Step(6.1f);
    EXPECT_EQ(platform::Engine::Get().activeScene().buildIndex(), 1);
}

TEST_F(Consent, MissingFilesAreLoggedAndConsentStillLeadsOn) {
    // The folder is emptied rather than left absent, so the streaming-assets path stays valid and
    // only the files in it are missing. It must happen before Build, which starts the loading.
    fs::remove_all(root.path() / "assets");
    fs::create_directories(root.path() / "assets");
    Build();
    Step(kFrame * 3);
    EXPECT_TRUE(Logged("filenotfound"));
    EXPECT_TRUE(At("Canvas/Consent").activeSelf()); // the player can still answer
    Controller().On_consentokbutton();
    Step(6.1f);
    EXPECT_EQ(platform::Engine::Get().activeScene().buildIndex(), 1);
}

// No frame is stepped after the load, so both handlers must save their value within the call
// itself. Withdrawing is checked after consenting, so the 0 is a real change and not the default
// of an unset value.
TEST_F(Consent, WithdrawAndTheMainConsentButton) {
    Build();
    Controller().On_consentokMainbutton();
    EXPECT_EQ(platform::Prefs::GetInt(SavedKeys::ConsentAd), 1);
    Controller().On_withdraw();
    EXPECT_EQ(platform::Prefs::GetInt(SavedKeys::ConsentAd), 0);
}

TEST_F(Consent, PrivacyTextIsReadOncePerRunAndBadTextIsRefused) {
    Load([](platform::Scene& s) { s.CreateObject("x"); }); // build index 0: consent pending is needed
    // Replaces the build list without resetting the engine, so the loads that follow belong to one
    // run. The policy screen sits at index 1 because index 0 would bring the consent condition
    // into play.
    platform::Engine::Get().SetBuildList(
        {{"Zero", [](platform::Scene&) {}},
         {"Policy", [](platform::Scene& s) {
              auto& canvas = platform::ui::UiFactory::CreateCanvas(s, "Canvas");
              auto& text = platform::ui::UiFactory::CreateText(canvas.object(), "Policy", {}, "");
              s.CreateObject("Policy").AddComponent<Privacy_PolicyUIText>().privacyUI = {&text};
          }}});
    platform::Engine::Get().LoadSceneNow(1);
    Step(kFrame);
    EXPECT_EQ(At("Canvas/Policy").GetComponent<platform::ui::Text>()->text,
              "We keep your progress on this device. Caf\xc3\xa9.");
    Ship("UserContent.txt", "changed"); // a second screen in this run does not read the file again
    platform::Engine::Get().LoadSceneNow(1);
    Step(kFrame);
    EXPECT_EQ(At("Canvas/Policy").GetComponent<platform::ui::Text>()->text,
              "We keep your progress on this device. Caf\xc3\xa9.");

    // The first text fails as base64. The second is properly enciphered, but under another pass
    // phrase of the same length as the fixture's, so neither its form nor the key length gives it
    // away.
    for (const std::string& bad :
         {std::string("not base64 <html>"), platform::DocumentCipher::Encipher("x", "another-pass-phr")}) {
        // Both statics are cleared to make the next load read the file again; otherwise the good
        // text kept from the loads above would be shown and the bad file never opened.
        Privacy_PolicyUIText::check = false;
        Privacy_PolicyUIText::result.clear();
        Ship("UserContent.txt", bad);
        platform::Engine::Get().LoadSceneNow(1);
        Step(kFrame);
        EXPECT_TRUE(At("Canvas/Policy").GetComponent<platform::ui::Text>()->text.empty());
        EXPECT_TRUE(Logged("privacy text not shown"));
    }
}

} // namespace
