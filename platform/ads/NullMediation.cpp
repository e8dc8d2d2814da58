/*
 * Turns each call into a line of text in `calls`, with its arguments after the name.
 */
#include "platform/ads/NullMediation.h"

#include "platform/scene/Object.h"

#include <stdexcept>

namespace platform {

// Throws before storing, so a failed call leaves no entry.
void NullMediation::Record(std::string call) {
    if (failing) throw std::runtime_error("mediation service failed: " + call);
    calls.push_back(std::move(call));
}

// Bypasses Record, so it is stored even while `failing` is set; consent given reads "Initialize
// 1".
void NullMediation::Initialize(bool userConsent) { calls.push_back(std::string("Initialize ") + (userConsent ? "1" : "0")); }
void NullMediation::ShowBanner(int placement) { Record("ShowBanner " + std::to_string(placement)); }
void NullMediation::HideBanner() { Record("HideBanner"); }
void NullMediation::ShowInterstitial(int placement) { Record("ShowInterstitial " + std::to_string(placement)); }
void NullMediation::ShowIconAd(Object& target, int placement) {
    Record("ShowIconAd " + target.name + " " + std::to_string(placement));
}
void NullMediation::RemoveIconAd(Object& target, int placement) {
    Record("RemoveIconAd " + target.name + " " + std::to_string(placement));
}

}  // namespace platform
