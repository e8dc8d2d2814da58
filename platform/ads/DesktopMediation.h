#pragma once
// The desktop's mediation backend: house ads for the maker's own apps, drawn with the engine's UI
// on a canvas kept across scenes (above every game canvas). A banner sits at the bottom edge, an
// interstitial covers the screen until its close button is pressed, an icon ad fills the object it
// is put on. Each show takes the next app of the list; interstitials keep a configurable gap. It
// fetches nothing: icons are local files.
#include "platform/ads/Mediation.h"
#include "platform/scene/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

namespace ui { struct SpritePixels; }

struct HouseAd {
    std::string packageId;
    std::string title;
    std::string iconPath;  // PNG file; an unreadable one shows a plain tile
};

struct DesktopMediationConfig {
    std::vector<HouseAd> houseAds;
    std::string ownPackage;   // the rate-us page
    std::string developer;    // the more-apps page
    bool hideAds = false;
    // Frequency cap: seconds of real time before the first interstitial of a run and between two
    // (a request inside the gap shows nothing). 0 shows every one.
    float interstitialGap = 0.0f;
};

class DesktopMediation final : public MediationBackend {
public:
    explicit DesktopMediation(DesktopMediationConfig config);

    // Every call before this throws.
    void Initialize(bool userConsent) override;
    void ShowBanner(int placement) override;
    void HideBanner() override;
    void ShowInterstitial(int placement) override;
    // The target must be a UI object (it has a RectTransform).
    void ShowIconAd(Object& target, int placement) override;
    void RemoveIconAd(Object& target, int placement) override;
    bool IsHideAds() const override { return config_.hideAds; }
    std::string RateUsUrl() const override;
    std::string MoreAppsUrl() const override;

    bool userConsent() const { return consent_; }
    // Names of the kept objects, for scripts: "HouseAds/Banner", "HouseAds/Interstitial".
    static constexpr const char* kCanvasName = "HouseAds";
    static constexpr const char* kIconAdName = "HouseIconAd";
    // The banner's size in reference canvas units, centred on the bottom edge: screens that show
    // banners keep their controls out of that band.
    static constexpr float kBannerWidth = 468.0f;
    static constexpr float kBannerHeight = 60.0f;

private:
    struct Icon {
        std::shared_ptr<const ui::SpritePixels> pixels;
        bool loaded = false;
    };
    void Check(int placement) const;
    const HouseAd* Next();
    std::shared_ptr<const ui::SpritePixels> IconOf(const HouseAd& ad);
    Object& Canvas();
    void Fill(Object& panel, const HouseAd& ad);

    DesktopMediationConfig config_;
    std::vector<Icon> icons_;
    std::size_t next_ = 0;
    double lastInterstitial_ = 0.0; // real time of the last one (the run's start before any)
    bool initialized_ = false;
    bool consent_ = false;
    Ref<Object> canvas_;
};

}  // namespace platform
