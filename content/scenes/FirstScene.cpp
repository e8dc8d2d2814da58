/*
 * Builds the game's opening screen in three stages: the ad services, a canvas with the splash and
 * the consent card, and the controller that the card's buttons call. The ad settings are dropped
 * and read again first, since the services take their values from them. The controller comes last
 * because it is handed pointers to panels that must already exist. The services are made once and
 * stay for later scenes, while the canvas and the controller are made on each build.
 */
#include "content/scenes/FirstScene.h"

#include "content/ui/UiBuild.h"
#include "game/ads/AGameUtils.h"
#include "game/ads/AdsConsentFirstController.h"
#include "game/ads/LoadAdIcon.h"
#include "game/ads/PlayerPrefManager.h"
#include "game/ads/Privacy_PolicyUIText.h"
#include "game/ads/VoltaroAds.h"
#include "game/ads/Zephrolocal.h"
#include "game/saved/SavedKeys.h"
#include "platform/ads/DesktopMediation.h"
#include "platform/app/App.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using platform::Object;

namespace scenes {

namespace {

// Shared by the splash's subtitle and the OK button, so both change together.
constexpr glm::vec4 kAmber{0.95f, 0.62f, 0.15f, 1.0f};

void InstallMediation(const AdSettings& s) {
    platform::DesktopMediationConfig config;
    // Icons are given relative to the streaming assets folder, so "a.png" becomes that folder
    // followed by "/a.png".
    for (const HouseAdEntry& ad : s.houseAds)
        config.houseAds.push_back({ad.package, ad.title, platform::App::StreamingAssetsDir() + "/" + ad.icon});
    config.ownPackage = s.packageName;
    config.developer = s.developer;
    config.interstitialGap = s.interstitialGap;
    platform::Mediation::Install(std::make_unique<platform::DesktopMediation>(std::move(config)));
}

// The SDK's object and the prefetcher live for the run; built once.
void BuildAdServices(platform::Scene& scene, const AdSettings& s) {
    // Zephrolocal stands for the whole set: if one is found, the mediation is not installed again
    // and no second set of objects is made.
    if (platform::FindObjectOfType<Zephrolocal>(true)) return;
    // Comes before the components are added, so none of them can run without a mediation in place.
    InstallMediation(s);
    Object& sdk = scene.CreateObject("VoltaroAdSdk");
    sdk.AddComponent<AGameUtils>().GameId = s.gameId; // first: the others read "GameId"
    sdk.AddComponent<PlayerPrefManager>();
    // A missing entry reads as 0, so a player who has not answered yet counts as not having
    // consented.
    sdk.AddComponent<VoltaroAds>().userConsent = platform::Prefs::GetInt(SavedKeys::ConsentAd, 0) != 0;
    sdk.AddComponent<Zephrolocal>().scenetime = s.loadingWindow;
    // Both keep themselves across scene loads when they first run.
    scene.CreateObject("LoadAdIcon").AddComponent<LoadAdIcon>();
}

// Positions count from the middle of the parent's top edge, so a negative y goes down and x is an
// offset from the centre line. The text itself still starts at the upper left of its box.
platform::ui::Text& Paragraph(Object& parent, const std::string& name, const std::string& text, glm::vec2 size,
                              glm::vec2 position, int fontSize, glm::vec4 color = {0.85f, 0.88f, 0.9f, 1.0f}) {
    platform::ui::Text& t = *uibuild::Label(parent, name, text, {0.5f, 1.0f}, size, position, fontSize);
    t.alignment = platform::ui::TextAnchor::UpperLeft;
    t.color = color;
    return t;
}

} // namespace

void BuildFirstScene(platform::Scene& scene) {
    // The settings are read afresh for each run of the game.
    AGameUtils::ForgetSettings();
    // Take this reference only after the settings have been forgotten, so that it refers to the
    // ones just read.
    const AdSettings& settings = AGameUtils::Settings();
    BuildAdServices(scene, settings);

    Object& canvas = uibuild::Canvas(scene.CreateObject("Canvas"));
    uibuild::Panel(canvas, "Backdrop", {0.5f, 0.5f}, {0, 0}, {0, 0}, {0.03f, 0.035f, 0.05f, 1.0f});

    // The splash: the maker's picture with the title over its reticle.
    Object& splash = uibuild::Panel(canvas, "UserSplash", {0.5f, 0.5f}, {0, 0}, {0, 0}, {0.03f, 0.035f, 0.05f, 1.0f});
    uibuild::Label(splash, "Title", "BLACKLINE", {0.5f, 0.5f}, {900, 110}, {0, 60}, 92);
    platform::ui::Text& subtitle =
        *uibuild::Label(splash, "Subtitle", "STEALTH OPERATIONS", {0.5f, 0.5f}, {900, 40}, {0, -10}, 26);
    subtitle.color = kAmber;
    uibuild::Label(splash, "Loading", "Loading...", {0.5f, 0.0f}, {400, 40}, {0, 110}, 22);

    // The consent card: its picture, the policy text, the tick box and OK.
    Object& consent = uibuild::Panel(canvas, "Consent", {0.5f, 0.5f}, {960, 600}, {0, 0}, {0.1f, 0.12f, 0.15f, 1.0f});
    Paragraph(consent, "Heading", "Before you play", {880, 50}, {0, -28}, 38, {1, 1, 1, 1});
    Paragraph(consent, "Intro",
              "Blackline is free to play because it shows ads. With your consent our ad partners may use an "
              "advertising identifier of this device to choose ads that suit you.",
              {880, 60}, {0, -84}, 19);
    Object& frame =
        uibuild::Panel(consent, "PolicyFrame", {0.5f, 1.0f}, {880, 250}, {0, -152}, {0.0f, 0.0f, 0.0f, 0.35f});
    // Left empty here; Privacy_PolicyUIText receives this text object at the end of the function.
    platform::ui::Text& policy = Paragraph(frame, "Policy", "", {850, 230}, {0, -12}, 16, {0.75f, 0.78f, 0.8f, 1.0f});
    // The tick further down repeats this anchor, size and offset so that it lies exactly over the
    // box. Change them in both places.
    Object& tickBox = uibuild::Button(consent, "TickButton", "", {0.0f, 0.0f}, {48, 48}, {40, 36});
    Paragraph(consent, "TickLabel", "I agree to personalised ads and to the privacy policy.", {560, 40}, {-96, -520},
              20);
    Object& ok = uibuild::Button(consent, "OkButton", "OK, PLAY", {1.0f, 0.0f}, {240, 64}, {-40, 28});
    if (auto* img = ok.GetComponent<platform::ui::Image>()) img->color = kAmber;
    if (auto* label = ok.FindChild("Label")->GetComponent<platform::ui::Text>()) {
        label->color = {0.08f, 0.08f, 0.1f, 1.0f};
        label->fontSize = 26;
    }
    // The tick layer covers the box; pressing it takes the tick away again.
    Object& tick =
        uibuild::Panel(consent, "Tick", {0.0f, 0.0f}, {48, 48}, {40, 36}, {0.35f, 0.88f, 0.42f, 1.0f}, false);
    // The tick covers the box's button, so it needs one of its own; without it a given consent
    // could not be taken back.
    tick.AddComponent<platform::ui::Button>();

    Object& controllerObject = scene.CreateObject("AdsConsent");
    AdsConsentFirstController& controller = controllerObject.AddComponent<AdsConsentFirstController>();
    // Despite the similar names, the first field takes the whole consent card and the second only
    // the tick mark.
    controller.consentad_untickpanel = &consent;
    controller.consenttad_tickpanel = &tick;
    controller.UserSplash = &splash;
    // The methods are bound by their names as text, so renaming one in the controller means
    // changing it here too. The box and the tick call opposite methods.
    uibuild::Bind(tickBox, controller, "On_tickbutton");
    uibuild::Bind(tick, controller, "On_Untickbutton");
    uibuild::Bind(ok, controller, "On_consentokbutton");
    controllerObject.AddComponent<Privacy_PolicyUIText>().privacyUI = {&policy};
}

} // namespace scenes
