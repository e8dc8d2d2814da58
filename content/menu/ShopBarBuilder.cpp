#include "content/menu/ShopBarBuilder.h"

#include "content/ui/MenuWidgets.h"
#include "game/frontend/GunSelection.h"
#include "game/frontend/GunTurntable.h"
#include "game/frontend/MMainMenu.h"
#include "game/frontend/prefsenabled.h"
#include "platform/ads/Mediation.h"
#include "platform/ui/RectTransform.h"

using namespace menubuild;

void BuildShopBar(MenuBuild& build) {
    MMainMenu& menu = *build.menu;
    Object& shopScreen = *build.shopScreen;
    GunSelection& shop = *build.shop;
    prefsenabled& counter = *build.counter;
    Object& hold = *build.hold;
    GunTurntable& turntable = *build.turntable;
    // The shop's top bar: home and funds, over all of its panels.
    Object& topBar = menuui::Box(shopScreen, "TopBar", {0.5f, 1.0f}, {100, 84}, {0, 0}, {0, 0, 0, 0});
    StretchX(topBar, 84, 0);
    Object& homeButton =
        menuui::Action(topBar, "HomeButton", "HOME", {0.0f, 0.5f}, {150, 48}, {24, 0}, Weight::Quiet, 18);
    RectOf(*homeButton.FindChild("Label")).SetAnchoredPosition({16, 0});
    menuui::IconImage(homeButton, "Icon", menuui::Icon::Home, {0.0f, 0.5f}, {24, 24}, {16, 0}, pal::kAccent);
    menubuild::CoinChip(topBar, "FundsChip", {1.0f, 0.5f}, {-24, 0}, menu.moneytext, Money(build.funds));

    // --- dialogs of the shop: not enough funds, and the armoury notice of every third visit ---
    Object& cash = Dialog(shopScreen, "insuficientCash", {560, 300}, "INSUFFICIENT FUNDS");
    menuui::Caption(CardOf(cash), "Body", "You cannot afford this weapon yet. Win missions to earn rewards.",
                    {0.5f, 0.5f}, {480, 70}, {0, 20}, 18, ui::TextAnchor::MiddleCenter, pal::kMuted)
        .wrap = true;
    // The video offer only where the ad backend can play one (the desktop's cannot): without it the
    // dialog's one way on is back to the armory.
    const bool videoOffered = platform::Mediation::Get().HasRewardedVideo();
    Object& watch = menuui::Action(CardOf(cash), "WatchVideoButton", "WATCH VIDEO", {0.5f, 0.0f}, {220, 54}, {-120, 30},
                                   Weight::Primary, 19);
    watch.SetActive(videoOffered);
    Object& noThanks =
        menuui::Action(CardOf(cash), "NoButton", videoOffered ? "NO THANKS" : "BACK TO ARMORY", {0.5f, 0.0f},
                       {videoOffered ? 220.0f : 280.0f, 54}, {videoOffered ? 120.0f : 0.0f, 30},
                       videoOffered ? Weight::Secondary : Weight::Primary, 19);
    Object& cashClose =
        menuui::IconAction(CardOf(cash), "CloseButton", menuui::Icon::ArrowLeft, {1.0f, 1.0f}, {44, 44}, {-12, -14});
    shop.insuficientCash = &cash;
    OnClick(watch, shop, "watchVideo");
    OnClick(noThanks, shop, "NobtnOnWatchVideo");
    OnClick(cashClose, shop, "Wait");
    OnClickShow(cashClose, hold, true);
    Object& notice3 = Dialog(shopScreen, "unlockedpanel", {600, 280}, "ARMORY RESTOCKED");
    menuui::Caption(CardOf(notice3), "Body", "New weapons wait for you. Earn funds in the field and gear up.",
                    {0.5f, 0.5f}, {520, 70}, {0, 10}, 18, ui::TextAnchor::MiddleCenter, pal::kMuted)
        .wrap = true;
    Object& continueButton = menuui::Action(CardOf(notice3), "ContinueButton", "CONTINUE", {0.5f, 0.0f}, {240, 54},
                                            {0, 30}, Weight::Primary, 20);
    OnClickShow(continueButton, notice3, false);
    OnClickShow(continueButton, hold, true);
    OnClick(continueButton, turntable, "ShowActiveGun");
    counter.unlockedpanel = &notice3;
    counter.ghunselectionpanel = &hold;

    // HOME leaves every panel of the shop.
    Object& env = *build.env;
    Object& levels = *build.levels;
    Object& intel = *build.intel;
    OnClick(homeButton, menu, "HomeMainmenu");
    OnClick(homeButton, menu, "BackClick");
    OnClickShow(homeButton, env, false);
    OnClickShow(homeButton, levels, false);
    OnClickShow(homeButton, shopScreen, false);
    // The intel card hidden for an entry from the results screen comes back with the home screen.
    OnClickShow(homeButton, intel, true);
    shopScreen.SetActive(false);
    build.homeButton = &homeButton;
    build.cashClose = &cashClose;
    build.continueButton = &continueButton;
}
