/*
 * Builds the loading screen and connects its percentage text and bar to the Async_Loading
 * component on the same panel. START MISSION, taken from the build record, then gets the bindings
 * that show the panel and start the load. The level selection's second count text is also created
 * here, so both the selection and the start button must exist beforehand.
 */
#include "content/menu/LoadingBuilder.h"

#include "content/ui/MenuWidgets.h"
#include "content/ui/UiBuild.h"
#include "game/frontend/Async_Loading.h"
#include "game/frontend/LevelSelection.h"
#include "game/frontend/MMainMenu.h"
#include "game/frontend/fill.h"
#include "game/frontend/fill1.h"
#include "platform/ui/Image.h"

using namespace menubuild;

void BuildLoadingScreen(MenuBuild& build) {
    MMainMenu& menu = *build.menu;
    Object& canvas = *build.canvas;
    Object& loading =
        uibuild::Panel(canvas, "LoadingPanel", {0.5f, 0.5f}, {0, 0}, {0, 0}, {0.02f, 0.025f, 0.022f, 1.0f}, true);
    auto& loader2 = loading.AddComponent<Async_Loading>();
    menuui::Caption(loading, "Title", "DEPLOYING", {0.5f, 0.5f}, {800, 70}, {0, 150}, 54, ui::TextAnchor::MiddleCenter,
                    pal::kText, true);
    menuui::Caption(loading, "Tip", "Stay out of sight: cameras and sentries raise the alarm.", {0.5f, 0.5f}, {900, 30},
                    {0, 96}, 18, ui::TextAnchor::MiddleCenter, pal::kMuted);
    // The first text comes from the loader's own formatter, so the percentage format is not
    // repeated here.
    ui::Text& percent = menuui::Caption(loading, "loadingText", Async_Loading::PercentText(0.0f), {0.5f, 0.5f},
                                        {600, 150}, {0, -10}, 24, ui::TextAnchor::MiddleCenter, pal::kAccent, true);
    loader2.loadingText = &percent;
    Object& track = menuui::Box(loading, "Track", {0.5f, 0.5f}, {760, 14}, {0, -110}, {1, 1, 1, 0.1f});
    Object& bar = menuui::Box(track, "loadingSlider", {0.5f, 0.5f}, {0, 0}, {0, 0}, pal::kAccent);
    auto* barImage = bar.GetComponent<ui::Image>();
    // A filled image draws the part of itself given by the fill amount: 0 leaves the bar empty,
    // 0.5 draws the left or right half. The loader gets this image, so its type and method have to
    // stay as set here.
    barImage->imageType = ui::ImageType::Filled;
    barImage->fillMethod = ui::FillMethod::Horizontal;
    barImage->SetFillAmount(0.0f);
    loader2.loadingSlider = barImage;
    // The level selection's second count of open levels, where the player next looks: the level
    // panel itself shows it once, in its header.
    Object& total = menuui::Box(loading, "TotalChip", {0.5f, 0.5f}, {330, 32}, {0, -250}, {0, 0, 0, 0});
    menuui::Caption(total, "Caption", "LEVELS OPEN ACROSS ALL CAMPAIGNS", {0.0f, 0.5f}, {280, 30}, {0, 0}, 14,
                    ui::TextAnchor::MiddleRight, pal::kMuted, true);
    // The text lives on the loading panel but is held by the level selection's component, so
    // taking this chip away means dealing with that reference too.
    build.selection->levelingtext2 = &menuui::Caption(total, "levelingtext2", "4", {0.0f, 0.5f}, {42, 30}, {290, 0}, 16,
                                                      ui::TextAnchor::MiddleLeft, pal::kAccent, true);
    for (int i = 0; i < 2; ++i) {
        // The pair sits at x = -40 and x = 40, around the centre.
        ui::Image& chevron = menuui::IconImage(loading, i == 0 ? "Chevron1" : "Chevron2", menuui::Icon::Crosshair,
                                               {0.5f, 0.5f}, {56, 56}, {-40.0f + 80.0f * float(i), -190}, pal::kAccent);
        chevron.imageType = ui::ImageType::Filled;
        chevron.fillMethod = ui::FillMethod::Radial360;
        // The two images are driven by separate component types, hence the branch; a change to the
        // speed has to be made in both arms to keep them alike.
        if (i == 0) {
            auto& f = chevron.object().AddComponent<fill>();
            f.my1 = &chevron;
            f.Speed = 1.6f;
        } else {
            auto& f = chevron.object().AddComponent<fill1>();
            f.my1 = &chevron;
            f.Speed = 1.6f;
        }
    }
    loading.SetActive(false);
    // START MISSION shows the loading screen and starts the load.
    Object& start = *build.start;
    OnClick(start, menu, "StartButton");
    OnClick(start, menu, "ForwardClick");
    // Bound ahead of "loadButton" because the loader sits on this panel, which starts inactive;
    // keep the panel's activation before the operation that runs on it.
    OnClickShow(start, loading, true);
    OnClick(start, loader2, "loadButton");
}
