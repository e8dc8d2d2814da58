#pragma once
// The ad SDK's configuration state and operations: configure and send a document request, decipher
// and parse the outcome, and rebuild the promoted list. Process-wide, main thread only. The
// operations that the controller calls throw on failure (a document that does not decipher, a
// configuration without its required attributes); the controller catches and logs.
#include "platform/xml/Xml.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class NetworkHandler;

class ZephroAds {
public:
    static constexpr const char* kVersion = "3.2.0";
    static constexpr int kLandscapeLeft = 3; // the orientation value of a landscape game
    // A promoted count above this is refused as a broken document.
    static constexpr int kMaxPromoted = 256;

    static inline std::string UR;
    static inline std::string AUR;
    static inline bool HaltEverything = false;
    static inline int isadIDS_loadcounter = 0;
    static inline bool zephroAdsSdk_initialized = false;
    static inline std::string dataObj;
    static inline bool isDataRead = false;
    static inline std::optional<platform::XmlElement> xmlObj;
    static inline std::string packageName;
    static inline int Current_ScreenOrientation = 0;
    static inline std::vector<std::string> arlist;
    static inline std::vector<std::string> arrpackages;
    static inline std::string GUR;

    static void setConfig(bool debug, const std::string& package, const std::string& appName,
                          const std::string& bundleId, NetworkHandler& handler, int orientation);
    // No text: the fetch failed. Text: decipher and parse it (throws when it does not decipher).
    static void init(const std::optional<std::string>& text);
    static void setDataObj(const std::string& plain);
    // Rebuilds the promoted list and the URLs from xmlObj and advances the stage.
    static void getIDs();

    // The package ID in an icon URL: with both "/" and ".", the last path segment cut before its
    // last "."; otherwise the text itself.
    static std::string GetProductName(std::string_view url);
    // Whether the mobile profile reports the package installed; false on other platforms.
    static bool isapppresent(std::string_view packageId);
    // An entry of arrpackages at a random index below NativePopupCount; empty when there is none.
    static std::string getaddsurlpackage();

    // Back to the state at process start (tests, and a fresh run of the headless runner).
    static void Reset();
};
