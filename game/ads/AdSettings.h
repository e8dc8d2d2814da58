#pragma once
// Deployment settings of the ad code, read from "AdSettings.json" in the streaming-assets folder.
// Every value has a default here, used when the file or the entry is missing or unfit (each
// problem is logged). Nothing else in the code carries these values.
#include <cstddef>
#include <string>
#include <vector>

struct HouseAdEntry {
    std::string package; // store package ID
    std::string title;
    std::string icon; // PNG, relative to the streaming-assets folder
};

struct AdSettings {
    static constexpr const char* kFileName = "AdSettings.json";
    static constexpr std::size_t kMaxFileBytes = 64u << 10;

    std::string gameId = "BLK";                  // prefix of the ad files; letters, digits, '_' and '-'
    std::string passPhrase = "Vx9!Blackline-26"; // of the enciphered documents; 16 ASCII characters
    std::string productName = "Blackline";
    std::string packageName = "com.blackline.stealthops";
    std::string developer = "Blackline Games"; // the house ads' more-apps page
    std::string network = "offline";           // "auto", "offline" or "online"
    bool debugLog = false;
    float loadingWindow = 10.0f;   // seconds the configuration may take to load
    float requestTimeout = 10.0f;  // seconds one document or icon transfer may take
    float interstitialGap = 90.0f; // house interstitials: seconds before the first and between two
    std::vector<HouseAdEntry> houseAds;

    // The defaults with what the file gives; `problems` lists what was refused (file and field).
    static AdSettings Load(const std::string& path, std::vector<std::string>* problems = nullptr);
    static AdSettings FromText(const std::string& text, const std::string& source, std::vector<std::string>* problems);

    static bool IsValidGameId(const std::string& id);
};
