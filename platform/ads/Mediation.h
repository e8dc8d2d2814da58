#pragma once
// The ad-mediation service the game's ad manager forwards to: initialise with the user's consent,
// banners and interstitials by placement index, icon ads on an object, whether ads are to be
// hidden, and the rate-us and more-apps pages. A backend may throw on a call it cannot serve (not
// initialised, unknown placement); the caller catches and logs, the game goes on.
//
// Backends: DesktopMediation (house ads of the maker's own apps drawn with the engine's UI, no
// network of its own) and NullMediation (nothing shown; records the calls, for tests). The
// installed backend is process-wide; the null one until another is installed.
#include <memory>
#include <string>

namespace platform {

class Object;

class MediationBackend {
public:
    virtual ~MediationBackend() = default;
    virtual void Initialize(bool userConsent) = 0;
    virtual void ShowBanner(int placement) = 0;
    virtual void HideBanner() = 0;
    virtual void ShowInterstitial(int placement) = 0;
    virtual void ShowIconAd(Object& target, int placement) = 0;
    virtual void RemoveIconAd(Object& target, int placement) = 0;
    virtual bool IsHideAds() const = 0;
    virtual std::string RateUsUrl() const = 0;
    virtual std::string MoreAppsUrl() const = 0;
    // Whether the backend can play a rewarded video; none of ours can, so screens leave out
    // their "watch a video" offers.
    virtual bool HasRewardedVideo() const { return false; }
};

class Mediation {
public:
    // Placement indices a backend accepts: 0 .. kPlacements - 1.
    static constexpr int kPlacements = 16;

    static MediationBackend& Get();
    static void Install(std::unique_ptr<MediationBackend> backend);
    // Back to a fresh null backend.
    static void Reset();
};

}  // namespace platform
