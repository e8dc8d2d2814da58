/*
 * Turns show requests into house ads on a UI canvas that outlives scene loads. A show call checks
 * its placement, takes the next ad from one rotation shared by banners, interstitials and icon
 * ads, builds its object tree on first use and later just refills and reactivates it. Buttons are
 * bound by operation name to a HouseAdPanel, whose packageId Fill sets, so a press opens the app
 * shown at that moment. Initialize must precede the show, hide and remove calls; the two page
 * links work without it.
 */
#include "platform/ads/DesktopMediation.h"

#include "platform/ads/internal/HouseAdPanel.h"
#include "platform/core/Log.h"
#include "platform/render/Image.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/UiFactory.h"

#include <stdexcept>

namespace platform {

using ui::Button;
using ui::Sprite;
using ui::SpritePixels;
using ui::Text;
using ui::TextAnchor;
using ui::UiFactory;
using ui::UiPlace;
using ui::RectTransform;
using UiImage = ui::Image;

namespace {

constexpr glm::vec4 kPanelColor{0.07f, 0.09f, 0.11f, 0.96f};
constexpr glm::vec4 kAccent{0.95f, 0.62f, 0.15f, 1.0f};
constexpr glm::vec4 kTileColor{0.25f, 0.32f, 0.38f, 1.0f};

// Null pixels give a plain tile in kTileColor. The show methods build with null and leave the real
// icon to Fill, which runs right after.
UiImage& IconImage(Object& parent, const std::string& name, UiPlace place, std::shared_ptr<const SpritePixels> pixels) {
    UiImage& img = UiFactory::CreateImage(parent, name, place, {}, pixels ? glm::vec4(1.0f) : kTileColor);
    if (pixels) img.sprite = Sprite::FromPixels(name, std::move(pixels));
    img.preserveAspect = true;
    // In an icon ad this image lies over the button, which has to get the presses.
    img.raycastTarget = false;
    return img;
}

// `op` must be a name that HouseAdPanel::Describe registers, "Open" or "Close", since the binding
// is made by that string.
Button& ActionButton(Object& parent, const std::string& name, UiPlace place, const std::string& label, HouseAdPanel& panel,
                     const char* op) {
    Button& b = UiFactory::CreateButton(parent, name, place, label);
    if (auto* img = b.object().GetComponent<UiImage>()) img->color = kAccent;
    b.onClick.AddBinding(panel, op);
    return b;
}

}  // namespace

DesktopMediation::DesktopMediation(DesktopMediationConfig config) : config_(std::move(config)) {
    // One icon slot per ad at the same index; IconOf relies on the two lists matching in length
    // and order.
    icons_.resize(config_.houseAds.size());
}

void DesktopMediation::Initialize(bool userConsent) {
    initialized_ = true;
    consent_ = userConsent;  // house ads are not personalised either way
}

// Initialisation is tested first, so an early call reports that even with a bad index. With
// kPlacements at 16, 15 passes and 16 throws. std::out_of_range derives from std::logic_error, so
// a handler for the latter catches both.
void DesktopMediation::Check(int placement) const {
    if (!initialized_) throw std::logic_error("mediation is not initialised");
    if (placement < 0 || placement >= Mediation::kPlacements)
        throw std::out_of_range("no ad placement " + std::to_string(placement));
}

// The counter runs on and the remainder wraps it: with two ads, counts 0, 1, 2 give ads 0, 1, 0.
// The result points into config_.houseAds, which IconOf depends on; null means the list is empty.
const HouseAd* DesktopMediation::Next() {
    if (config_.houseAds.empty()) return nullptr;
    const HouseAd* ad = &config_.houseAds[next_ % config_.houseAds.size()];
    ++next_;
    return ad;
}

std::shared_ptr<const SpritePixels> DesktopMediation::IconOf(const HouseAd& ad) {
    // The index is the ad's distance from the start of the list, so `ad` must be an element of
    // config_.houseAds, not a copy.
    Icon& icon = icons_[static_cast<std::size_t>(&ad - config_.houseAds.data())];
    if (!icon.loaded) {
        // Set before the attempt, so an unreadable file is tried and logged once, not at each
        // show.
        icon.loaded = true;
        std::string why;
        ImageLimits limits;
        limits.maxSide = 1024;
        // 4 << 20 is 4194304 bytes, or 4 MiB.
        limits.maxFileBytes = 4u << 20;
        if (auto img = Image::Load(ad.iconPath, &why, limits)) {
            auto px = std::make_shared<SpritePixels>();
            px->width = img->Width();
            px->height = img->Height();
            px->rgba = std::move(img->Pixels());
            icon.pixels = std::move(px);
        } else {
            Log::Warning("house ad icon of " + ad.packageId + " not shown: " + why);
        }
    }
    return icon.pixels;
}

Object& DesktopMediation::Canvas() {
    // The canvas is reused as long as the reference still resolves; otherwise a new one is built
    // below.
    if (Object* c = canvas_.get()) return *c;
    ui::Canvas& canvas = UiFactory::CreateCanvas(Engine::Get().activeScene(), kCanvasName);
    canvas.sortingOrder = 1000;
    // Scaled as the game's menus are, so a banner fills the band they keep free at every aspect.
    canvas.scaleMode = ui::CanvasScaleMode::Expand;
    Object& root = canvas.object();
    // The canvas is created in the active scene and would go with it at the next load without
    // this.
    DontDestroyOnLoad(root);
    canvas_ = Ref<Object>(&root);
    return root;
}

// Finds the parts by name and skips those absent, so one routine serves all three layouts; an icon
// ad, for instance, has no "Title". The panel passed must be the direct parent of "Icon" and
// "Title", which for an interstitial is the card, not the screen.
void DesktopMediation::Fill(Object& panel, const HouseAd& ad) {
    if (auto* p = panel.GetComponent<HouseAdPanel>()) p->packageId = ad.packageId;
    if (Object* icon = panel.FindChild("Icon"))
        if (auto* img = icon->GetComponent<UiImage>()) {
            auto px = IconOf(ad);
            // Sprite and colour are both set in either case, because a reused panel still carries
            // the previous ad's icon.
            img->sprite = px ? Sprite::FromPixels(ad.packageId, px) : Sprite{};
            img->color = px ? glm::vec4(1.0f) : kTileColor;
        }
    if (Object* title = panel.FindChild("Title"))
        if (auto* t = title->GetComponent<Text>()) t->text = ad.title;
}

void DesktopMediation::ShowBanner(int placement) {
    Check(placement);
    const HouseAd* ad = Next();
    if (!ad) {
        Log::Info("no house ad for banner placement " + std::to_string(placement));
        return;
    }
    Object& canvas = Canvas();
    Object* banner = canvas.FindChild("Banner");
    if (!banner) {
        UiImage& bg =
            UiFactory::CreateImage(canvas, "Banner", {{0.5f, 0.0f}, {kBannerWidth, kBannerHeight}, {0.0f, 0.0f}}, {},
                                   kPanelColor);
        banner = &bg.object();
        bg.raycastTarget = false; // only its button takes presses; the game's own below stay usable
        HouseAdPanel& panel = banner->AddComponent<HouseAdPanel>();
        IconImage(*banner, "Icon", {{0.0f, 0.5f}, {48.0f, 48.0f}, {6.0f, 0.0f}}, nullptr);
        UiFactory::CreateText(*banner, "Title", {{0.0f, 0.5f}, {290.0f, 28.0f}, {62.0f, 10.0f}}, "", 20,
                              TextAnchor::MiddleLeft);
        UiFactory::CreateText(*banner, "Tagline", {{0.0f, 0.5f}, {290.0f, 22.0f}, {62.0f, -13.0f}},
                              "More from the makers of Blackline", 13, TextAnchor::MiddleLeft);
        ActionButton(*banner, "Install", {{1.0f, 0.5f}, {100.0f, 40.0f}, {-8.0f, 0.0f}}, "INSTALL", panel, "Open");
    }
    Fill(*banner, *ad);
    banner->SetActive(true);
}

// Takes no placement, so it tests the flag itself instead of calling Check. It reads canvas_
// directly so that hiding does not create a canvas, and does nothing when no banner was built.
void DesktopMediation::HideBanner() {
    if (!initialized_) throw std::logic_error("mediation is not initialised");
    if (Object* c = canvas_.get())
        if (Object* banner = c->FindChild("Banner")) banner->SetActive(false);
}

void DesktopMediation::ShowInterstitial(int placement) {
    Check(placement);
    const double now = Time::realtimeSinceStartup();
    // Example: last shown at 500 s, clock restarted and now at 3 s. Without the reset, a 60 s gap
    // would block interstitials until 560 s.
    if (now < lastInterstitial_) lastInterstitial_ = 0.0; // a new run of the clock
    // Tested before Next, so a skipped request does not use up an ad. With a 60 s gap and none
    // shown yet, a request at 45 s is skipped and one at 60 s passes.
    if (config_.interstitialGap > 0.0f && now - lastInterstitial_ < config_.interstitialGap) {
        Log::Info("interstitial placement " + std::to_string(placement) + " skipped: the last one was less than " +
                  std::to_string(static_cast<int>(config_.interstitialGap)) + " s ago");
        return;
    }
    const HouseAd* ad = Next();
    if (!ad) {
        Log::Info("no house ad for interstitial placement " + std::to_string(placement));
        return;
    }
    Object& canvas = Canvas();
    Object* screen = canvas.FindChild("Interstitial");
    if (!screen) {
        screen = &UiFactory::CreatePanel(canvas, "Interstitial", {0.0f, 0.0f, 0.0f, 0.8f});
        UiImage& card = UiFactory::CreateImage(*screen, "Card", {{0.5f, 0.5f}, {560.0f, 440.0f}, {0.0f, 0.0f}}, {}, kPanelColor);
        HouseAdPanel& panel = card.object().AddComponent<HouseAdPanel>();
        // The close button closes the whole screen, so it binds to a panel on the screen itself.
        HouseAdPanel& closer = screen->AddComponent<HouseAdPanel>();
        IconImage(card.object(), "Icon", {{0.5f, 1.0f}, {200.0f, 200.0f}, {0.0f, -40.0f}}, nullptr);
        UiFactory::CreateText(card.object(), "Title", {{0.5f, 0.0f}, {500.0f, 44.0f}, {0.0f, 150.0f}}, "", 34);
        UiFactory::CreateText(card.object(), "Tagline", {{0.5f, 0.0f}, {500.0f, 30.0f}, {0.0f, 112.0f}},
                              "Free on the store", 20);
        ActionButton(card.object(), "Get", {{0.5f, 0.0f}, {220.0f, 60.0f}, {0.0f, 30.0f}}, "GET IT", panel, "Open");
        Button& close = UiFactory::CreateButton(card.object(), "Close", {{1.0f, 1.0f}, {48.0f, 48.0f}, {-8.0f, -8.0f}}, "X");
        close.onClick.AddBinding(closer, "Close");
    }
    if (Object* card = screen->FindChild("Card")) Fill(*card, *ad);
    // The screen's own panel serves just the close button; the app id belongs to the card's panel,
    // which Fill has set.
    if (auto* p = screen->GetComponent<HouseAdPanel>()) p->packageId.clear();
    screen->SetActive(true);
    // Reached only when an ad was shown, so an empty list does not start a new gap.
    lastInterstitial_ = now;
}

void DesktopMediation::ShowIconAd(Object& target, int placement) {
    Check(placement);
    // Refused before Next, so a wrong target does not advance the rotation.
    if (!target.GetComponent<RectTransform>()) throw std::invalid_argument("icon ads go on UI objects, not on '" + target.name + "'");
    const HouseAd* ad = Next();
    if (!ad) return;
    Object* icon = target.FindChild(kIconAdName);
    // A repeated call on the same target finds the earlier button by name and refills it instead
    // of stacking a second one.
    if (!icon) {
        Button& b = UiFactory::CreateButton(target, kIconAdName, {{0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}});
        icon = &b.object();
        if (auto* rect = icon->GetComponent<RectTransform>()) rect->Stretch();
        HouseAdPanel& panel = icon->AddComponent<HouseAdPanel>();
        b.onClick.AddBinding(panel, "Open");
        IconImage(*icon, "Icon", {{0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}}, nullptr).object().GetComponent<RectTransform>()->Stretch(4.0f);
    }
    Fill(*icon, *ad);
    icon->SetActive(true);
}

void DesktopMediation::RemoveIconAd(Object& target, int placement) {
    Check(placement);
    // Destroyed rather than switched off like the banner, since it hangs on the target and not on
    // the kept canvas.
    if (Object* icon = target.FindChild(kIconAdName)) Destroy(*icon);
}

std::string DesktopMediation::RateUsUrl() const { return "market://details?id=" + config_.ownPackage; }
std::string DesktopMediation::MoreAppsUrl() const { return "market://search?q=pub:" + config_.developer; }

}  // namespace platform
