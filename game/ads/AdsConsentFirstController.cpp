/*
 * Branches the first scene on the stored consent value: with consent, OnStart goes straight to the
 * splash and the timed move to the main menu; without it, the consent panel comes up and
 * On_consentokbutton later joins that same path. The three pictures load in routines of their own
 * through LoadPicture, so none holds up another or the splash timer. The stored value is the only
 * record of consent, and it is read afresh at each check, so a button press is seen by a routine
 * already under way.
 */
#include "game/ads/AdsConsentFirstController.h"

#include "game/ads/AGameUtils.h"
#include "game/ads/AdPicture.h"
#include "game/ads/VoltaroAds.h"
#include "game/saved/SavedKeys.h"
#include "platform/app/App.h"
#include "platform/core/Log.h"
#include "platform/http/Http.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Describe.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Image.h"

BL_DEFINE_COMPONENT(AdsConsentFirstController, platform::Component)

void AdsConsentFirstController::Describe(platform::Describer<AdsConsentFirstController>& d) {
    d.Field("consentad_untickpanel", &AdsConsentFirstController::consentad_untickpanel);
    d.Field("consenttad_tickpanel", &AdsConsentFirstController::consenttad_tickpanel);
    d.Field("UserSplash", &AdsConsentFirstController::UserSplash);
    d.Field("firstcount", &AdsConsentFirstController::firstcount);
    d.Field("imagePath1", &AdsConsentFirstController::imagePath1);
    d.Field("imagePath2", &AdsConsentFirstController::imagePath2);
    d.Op("On_tickbutton", &AdsConsentFirstController::On_tickbutton);
    d.Op("On_Untickbutton", &AdsConsentFirstController::On_Untickbutton);
    d.Op("On_consentokbutton", &AdsConsentFirstController::On_consentokbutton);
    d.Op("On_consentokMainbutton", &AdsConsentFirstController::On_consentokMainbutton);
    d.Op("On_withdraw", &AdsConsentFirstController::On_withdraw);
}

namespace {

// A reference that yields no object is skipped, so a scene without one of the panels still runs
// through every step.
void SetActive(const platform::Ref<platform::Object>& o, bool active) {
    if (platform::Object* obj = o.get()) obj->SetActive(active);
}

// A value never stored reads as 0, so a first run counts as no consent.
bool ConsentGiven() { return platform::Prefs::GetInt(SavedKeys::ConsentAd, 0) != 0; }

} // namespace

std::string AdsConsentFirstController::PictureLocation(const std::string& fileName) {
    const std::string path = AGameUtils::StreamingFile(fileName);
    if (path.empty()) return {};
    // The mobile profile's fetcher takes the folder's own address; the desktop names a file URL.
    return platform::App::IsMobile() ? "file://" + path : "file:///" + path;
}

void AdsConsentFirstController::OnStart() {
    if (ConsentGiven()) {
        SetActive(consentad_untickpanel, false);
        StartSplashPicture();
        StartRoutine("WaitForMainMenu", WaitForMainMenu());
        return;
    }
    // The splash picture is requested even though Consent1Load hides the splash next, so the fetch
    // is already under way when On_consentokbutton shows it.
    StartSplashPicture();
    Consent1Load();
    // This overwrites the splash location that StartSplashPicture put in the same field. The
    // splash routine is not disturbed, because it took its location by value.
    imagePath2 = PictureLocation("ConsentS2.jpg");
    StartRoutine("loadConsent2_Image", loadConsent2_Image(imagePath2));
}

void AdsConsentFirstController::StartSplashPicture() {
    imagePath2 = PictureLocation("UserSplash.jpg");
    StartRoutine("UserSplashScreen_Image", UserSplashScreen_Image(imagePath2));
}

void AdsConsentFirstController::Consent1Load() {
    SetActive(UserSplash, false);
    imagePath1 = PictureLocation("ConsentS1.jpg");
    StartRoutine("loadConsent1_Image", loadConsent1_Image(imagePath1));
}

// Both parameters are taken by value because the routine lives on across frames, after the
// caller's own variables may be gone.
platform::Routine AdsConsentFirstController::LoadPicture(std::string location, platform::Ref<platform::Object> panel) {
    auto file = platform::Http::GetLocalFile(location, [] {
        platform::HttpOptions o;
        // Caps the file at 8 MiB (8 * 1,048,576 = 8,388,608 bytes).
        o.maxBytes = 8u << 20;
        return o;
    }());
    while (!file->done()) co_await platform::NextFrame();
    // Starts as the transfer's error and is handed to Decode when the transfer succeeded, so the
    // one log line below serves both kinds of failure.
    std::string why = file->error();
    std::optional<platform::Image> picture;
    if (file->ok()) picture = AdPicture::Decode(file->body(), &why);
    if (!picture) {
        platform::Log::Info("filenotfound " + why);
        co_return;
    }
    // The panel is looked up only now, after the wait, since it may have gone in the frames
    // between.
    if (platform::Object* p = panel.get())
        if (auto* image = p->GetComponent<platform::ui::Image>()) {
            image->SetEnabled(true);
            image->color = glm::vec4(1.0f, 1.0f, 1.0f, image->color.a); // the picture as it is, not tinted
            image->sprite = AdPicture::MakeSprite(location.substr(location.rfind('/') + 1), std::move(*picture));
        }
}

platform::Routine AdsConsentFirstController::UserSplashScreen_Image(std::string location) {
    co_await LoadPicture(std::move(location), UserSplash);
}

platform::Routine AdsConsentFirstController::loadConsent1_Image(std::string location) {
    co_await LoadPicture(std::move(location), consentad_untickpanel);
    // Shown whether or not its picture came, so the player can always give consent.
    if (!ConsentGiven()) SetActive(consentad_untickpanel, true);
}

platform::Routine AdsConsentFirstController::loadConsent2_Image(std::string location) {
    co_await LoadPicture(std::move(location), consenttad_tickpanel);
}

platform::Routine AdsConsentFirstController::WaitForMainMenu() {
    SetActive(UserSplash, true);
    SetActive(consentad_untickpanel, false);
    SetActive(consenttad_tickpanel, false);
    // Without an ads instance only the banner is lost; the wait and the scene load below go on.
    if (VoltaroAds* ads = VoltaroAds::Instance())
        ads->ShowSmartBanner(0);
    else
        platform::Log::Info("Pre Splash Screen Fail ShowBigBannerTopLeft");
    // Counts from the moment the splash is shown, not from the arrival of its picture, so a slow
    // or failed load does not delay the menu.
    co_await platform::WaitSeconds(kSplashSeconds);
    platform::Engine::Get().LoadScene(kMainMenuBuildIndex);
}

void AdsConsentFirstController::On_tickbutton() { SetActive(consenttad_tickpanel, true); }
void AdsConsentFirstController::On_Untickbutton() { SetActive(consenttad_tickpanel, false); }

void AdsConsentFirstController::On_consentokbutton() {
    SetActive(UserSplash, true);
    SetActive(consentad_untickpanel, false);
    SetActive(consenttad_tickpanel, false);
    // Stored before the routine starts, so a consent picture that arrives during the splash finds
    // consent given and leaves its panel hidden.
    platform::Prefs::SetInt(SavedKeys::ConsentAd, 1);
    StartRoutine("WaitForMainMenu", WaitForMainMenu());
}

// Unlike On_consentokbutton, this only stores the value: no panel changes and no scene is loaded.
void AdsConsentFirstController::On_consentokMainbutton() { platform::Prefs::SetInt(SavedKeys::ConsentAd, 1); }
// Takes effect at the next OnStart, which then asks again.
void AdsConsentFirstController::On_withdraw() { platform::Prefs::SetInt(SavedKeys::ConsentAd, 0); }
