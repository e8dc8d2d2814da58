#pragma once
// The app settings component: the app's names, the documents' pass phrase and the store links of
// the rate-us and more-apps buttons. The statics come from the deployment settings (AdSettings)
// when the class is first used; MORE_APPS_DN comes from the ad configuration. When created, it
// stores its configured game id under "GameId", which names the ad files of the streaming-assets
// folder.
#include "game/ads/AdSettings.h"
#include "platform/scene/Component.h"

#include <string>

class AGameUtils : public platform::Component {
    BL_COMPONENT(AGameUtils)
public:
    static inline std::string Cipher_Passwords;
    static inline std::string MORE_APPS_DN;
    static inline std::string PRODUCT_NAME;
    static inline std::string PACKAGE_NAME;

    // Set in the scene (from the settings' "GameId").
    std::string GameId;

    void OnCreate() override;

    // Buttons: "market://details?id=" + PACKAGE_NAME; "market://search?q=pub:" + MORE_APPS_DN.
    void rateUsLink();
    void moreAppsLink();

    // The deployment settings, read from the streaming-assets folder on first use.
    static const AdSettings& Settings();
    // Replaces them (tests, tools) and applies them: names, pass phrase, network mode.
    static void UseSettings(AdSettings settings);
    // The next use reads the file again.
    static void ForgetSettings();

    // Streaming-assets folder + "/" + the "GameId" value + name; empty (and logged) when the saved
    // game id is not a plain id.
    static std::string StreamingFile(const std::string& name);
};
