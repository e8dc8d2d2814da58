/*
 * Turns an enciphered configuration document into the static ad settings used by the SDK.
 * setConfig prepares the request, init receives its outcome, setDataObj parses the deciphered
 * text, and getIDs copies the attributes out. HaltEverything, set when the device is offline,
 * makes init and setDataObj return early. What getIDs reads depends on the stage in
 * Zephrolocal::xmltype, which it also advances, so repeated calls can do different work.
 */
#include "game/ads/ZephroAds.h"

#include "game/ads/AGameUtils.h"
#include "game/ads/AdIDs.h"
#include "game/ads/IconCache.h"
#include "game/ads/NetworkHandler.h"
#include "game/ads/UtilsSdk.h"
#include "game/ads/Zephrolocal.h"
#include "platform/app/App.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/crypto/DocumentCipher.h"

#include <charconv>
#include <stdexcept>

void ZephroAds::setConfig(bool debug, const std::string& package, const std::string& appName,
                          const std::string& bundleId, NetworkHandler& handler, int orientation) {
    Current_ScreenOrientation = orientation;
    platform::Log::Info(std::string("ZephroAds SDK version ") + kVersion);
    HaltEverything = !UtilsSdk::isInternetConnected();
    // Set before the offline return, so SDK logging follows the caller's choice even without a
    // network.
    UtilsSdk::isDebugOn = debug;
    if (HaltEverything) {
        // Offline is recorded with the same value that init uses for a failed fetch.
        isadIDS_loadcounter = 1;
        platform::Log::Info("ZephroAds: no network, the ad configuration is not fetched");
        return;
    }
    handler.seturl();
    packageName = package;
    handler.SetPackage(package);
    AdIDs::AppName = appName;
    AdIDs::AppBundleID = bundleId;
}

void ZephroAds::init(const std::optional<std::string>& text) {
    if (HaltEverything) return;
    if (!text) {
        isadIDS_loadcounter = 1;
        UtilsSdk::Log("isadIDS_loadcounter: " + std::to_string(isadIDS_loadcounter));
        return;
    }
    // Records that text arrived, before deciphering; it stays 2 even if the decipher step throws.
    isadIDS_loadcounter = 2;
    UtilsSdk::Log("isadIDS_loadcounter: " + std::to_string(isadIDS_loadcounter));
    std::string why;
    auto plain = platform::DocumentCipher::Decipher(*text, AGameUtils::Cipher_Passwords, &why);
    if (!plain) throw std::runtime_error("ad configuration does not decipher: " + why);
    setDataObj(*plain);
}

void ZephroAds::setDataObj(const std::string& plain) {
    isDataRead = false;
    if (HaltEverything) return;
    dataObj = plain;
    // Marks that text was stored, not that it parsed: a malformed document still leaves this true.
    isDataRead = true;
    std::string why;
    if (auto parsed = platform::Xml::Parse(dataObj, &why))
        xmlObj = std::move(*parsed);
    else
        platform::Log::Info("ZephroAds: " + why); // the previous document stays
    // Runs even after a parse error, so it then works from the previous document, or throws if
    // there has been none.
    getIDs();
}

void ZephroAds::getIDs() {
    if (!xmlObj) throw std::runtime_error("no ad configuration document has been read");
    for (const platform::XmlElement& ids : xmlObj->children) {
        if (ids.name != "IDs") continue;
        // Read again for each IDs element, because the end of the loop may change it. With two
        // such elements and a nonzero counter, starting at stage 0, the first moves it to 2 and
        // the second to 1.
        const int stage = Zephrolocal::xmltype;
        if (stage >= 0 && stage <= 2) {
            int count = 0;
            if (const std::string* c = ids.Attribute("NativePopupCount")) {
                auto [p, ec] = std::from_chars(c->data(), c->data() + c->size(), count);
                // The whole attribute must be a number in range: "12" passes, while "", "12x",
                // "-1" and "257" throw. A missing attribute counts as 0.
                if (ec != std::errc() || p != c->data() + c->size() || count < 0 || count > kMaxPromoted)
                    throw std::runtime_error("NativePopupCount \"" + *c + "\" is not a count of 0.." +
                                             std::to_string(kMaxPromoted));
            }
            AdIDs::NativePopupCount = count;
            arrpackages.assign(static_cast<std::size_t>(count), std::string());
            if (platform::App::IsMobile()) {
                arlist.clear();
                // Attribute names count from 1, so a count of 3 reads Package1 to Package3; a gap
                // is skipped without ending the loop.
                for (int i = 1; i <= count; ++i) {
                    const std::string* u = ids.Attribute("Package" + std::to_string(i));
                    if (!u) continue;
                    GUR = *u;
                    const std::string id = GetProductName(*u);
                    // Only a plain package ID may name a cache file and a store page.
                    if (!IconCache::IsSafePackageId(id)) {
                        platform::Log::Warning("ZephroAds: promoted app " + std::to_string(i) +
                                               " skipped: its package ID is not a plain ID");
                        continue;
                    }
                    // Apps already on the device are not promoted. The list keeps the full
                    // address, not the ID taken from it.
                    if (!isapppresent(id)) arlist.push_back(*u);
                }
            } else {
                platform::Log::Info("Else Android AdIcon");
            }
        }
        if (stage == 0 || stage == 1) {
            const std::string* dn = ids.Attribute("DN");
            const std::string* ur = ids.Attribute("UR");
            const std::string* aur = ids.Attribute("AUR");
            // Checked before any of the three is assigned, so a throw leaves the old addresses and
            // the stage unchanged, though the promoted list has already been rebuilt.
            if (!dn || !ur || !aur) throw std::runtime_error("ad configuration lacks DN, UR or AUR");
            AGameUtils::MORE_APPS_DN = *dn;
            UR = *ur;
            AUR = *aur;
        }
        // Stage 0 moves on unconditionally, while stage 2 also needs a recorded outcome. Clearing
        // the counter uses that outcome up.
        if (stage == 0) {
            Zephrolocal::xmltype = 2;
        } else if (stage == 2 && isadIDS_loadcounter != 0) {
            Zephrolocal::xmltype = 1;
            isadIDS_loadcounter = 0;
            zephroAdsSdk_initialized = false;
        }
    }
}

// "icons/com.example.game.png" gives the segment "com.example.game.png" and then
// "com.example.game". A bare "com.example.game" has no slash and is returned whole, so its last
// part is not mistaken for a file extension.
std::string ZephroAds::GetProductName(std::string_view url) {
    if (url.find('/') == std::string_view::npos || url.find('.') == std::string_view::npos) return std::string(url);
    std::string_view last = url.substr(url.rfind('/') + 1);
    const auto dot = last.rfind('.');
    return std::string(dot == std::string_view::npos ? last : last.substr(0, dot));
}

bool ZephroAds::isapppresent(std::string_view packageId) {
    return platform::App::IsMobile() && platform::App::IsPackageInstalled(packageId);
}

std::string ZephroAds::getaddsurlpackage() {
    // The smaller value keeps the index inside the vector if the count and the list differ; zero
    // or less returns before a random number is drawn.
    const int count = std::min<int>(AdIDs::NativePopupCount, static_cast<int>(arrpackages.size()));
    if (count <= 0) return {};
    return arrpackages[static_cast<std::size_t>(platform::Random::Range(0, count))];
}

// Also clears the values that setConfig and getIDs store in AdIDs and AGameUtils, which would
// otherwise carry over into the next run.
void ZephroAds::Reset() {
    UR.clear();
    AUR.clear();
    HaltEverything = false;
    isadIDS_loadcounter = 0;
    zephroAdsSdk_initialized = false;
    dataObj.clear();
    isDataRead = false;
    xmlObj.reset();
    packageName.clear();
    Current_ScreenOrientation = 0;
    arlist.clear();
    arrpackages.clear();
    GUR.clear();
    AdIDs::NativePopupCount = 0;
    AdIDs::AppName.clear();
    AdIDs::AppBundleID.clear();
    AGameUtils::MORE_APPS_DN.clear();
}
