/*
 * Holds the one shared copy of the ad deployment settings and spreads it into the static names,
 * the pass phrase and the network mode. Settings() loads the file on first use and hands the
 * result to UseSettings, which does the spreading. Creating the component triggers that load and
 * saves its game id, from which StreamingFile later builds paths.
 */
#include "game/ads/AGameUtils.h"

#include "game/saved/SavedKeys.h"
#include "platform/app/App.h"
#include "platform/core/Log.h"
#include "platform/http/Reachability.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Describe.h"

#include <memory>

BL_DEFINE_COMPONENT(AGameUtils, platform::Component)

void AGameUtils::Describe(platform::Describer<AGameUtils>& d) {
    d.Field("GameId", &AGameUtils::GameId);
    d.Op("rateUsLink", &AGameUtils::rateUsLink);
    d.Op("moreAppsLink", &AGameUtils::moreAppsLink);
}

namespace {
std::unique_ptr<AdSettings>& Loaded() {
    static std::unique_ptr<AdSettings> settings;
    return settings;
}
} // namespace

const AdSettings& AGameUtils::Settings() {
    if (!Loaded()) {
        std::vector<std::string> problems;
        AdSettings s = AdSettings::Load(platform::App::StreamingAssetsDir() + "/" + AdSettings::kFileName, &problems);
        for (const std::string& p : problems) platform::Log::Warning("ad settings: " + p);
        UseSettings(std::move(s));
    }
    // The reference points into the held object, which UseSettings and ForgetSettings destroy, so
    // don't keep it across either call.
    return *Loaded();
}

void AGameUtils::UseSettings(AdSettings settings) {
    Loaded() = std::make_unique<AdSettings>(std::move(settings));
    Cipher_Passwords = Loaded()->passPhrase;
    PRODUCT_NAME = Loaded()->productName;
    PACKAGE_NAME = Loaded()->packageName;
    // A network text that cannot be parsed falls back to Offline.
    platform::Reachability::SetMode(
        platform::Reachability::ParseMode(Loaded()->network).value_or(platform::NetworkMode::Offline));
}

// Only the held settings go; the static names and the network mode keep their last values until
// settings are applied again.
void AGameUtils::ForgetSettings() { Loaded().reset(); }

std::string AGameUtils::StreamingFile(const std::string& name) {
    const std::string id = platform::Prefs::GetString(SavedKeys::GameId);
    // The saved id becomes part of a path, so it is checked on reading too. The allowed characters
    // include neither '/' nor '.'. For example, "BLK" with "UserSplash.jpg" gives
    // "BLKUserSplash.jpg" in the folder.
    if (!AdSettings::IsValidGameId(id)) {
        platform::Log::Warning("saved GameId \"" + id + "\" is not a plain id; no ad file is read");
        return {};
    }
    return platform::App::StreamingAssetsDir() + "/" + id + name;
}

void AGameUtils::OnCreate() {
    Settings();
    if (AdSettings::IsValidGameId(GameId))
        platform::Prefs::SetString(SavedKeys::GameId, GameId);
    else
        platform::Log::Warning("AGameUtils: GameId \"" + GameId + "\" is not a plain id; \"GameId\" left as it was");
}

void AGameUtils::rateUsLink() {
    // PACKAGE_NAME stays empty until settings have been applied, so they are loaded first.
    Settings();
    platform::App::OpenUrl("market://details?id=" + PACKAGE_NAME);
}

void AGameUtils::moreAppsLink() { platform::App::OpenUrl("market://search?q=pub:" + MORE_APPS_DN); }
