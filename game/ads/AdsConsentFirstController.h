#pragma once
// Runs the first scene: asks once for consent to ads ("ConsentAd"), shows the maker's splash and
// loads the main menu (build index 1) six seconds after the splash comes. Its pictures are the
// streaming-assets files named by the "GameId" value followed by "ConsentS1.jpg", "ConsentS2.jpg"
// and "UserSplash.jpg"; a missing one is logged and the panel keeps its look.
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

#include <string>

class AdsConsentFirstController : public platform::Component {
    BL_COMPONENT(AdsConsentFirstController)
public:
    platform::Ref<platform::Object> consentad_untickpanel;
    platform::Ref<platform::Object> consenttad_tickpanel;
    platform::Ref<platform::Object> UserSplash;
    int firstcount = 0;
    std::string imagePath1;
    std::string imagePath2;

    void OnStart() override;

    void On_tickbutton();
    void On_Untickbutton();
    void On_consentokbutton();
    void On_consentokMainbutton();
    void On_withdraw();

    static constexpr int kMainMenuBuildIndex = 1;
    static constexpr float kSplashSeconds = 6.0f;
    // Where a picture of the first scene is, as the fetcher takes it.
    static std::string PictureLocation(const std::string& fileName);

private:
    platform::Routine WaitForMainMenu();
    platform::Routine UserSplashScreen_Image(std::string location);
    platform::Routine loadConsent1_Image(std::string location);
    platform::Routine loadConsent2_Image(std::string location);
    platform::Routine LoadPicture(std::string location, platform::Ref<platform::Object> panel);
    void Consent1Load();
    void StartSplashPicture();
};
