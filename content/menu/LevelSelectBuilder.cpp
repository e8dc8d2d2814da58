/*
 * Builds the mission picker under the shop screen: four campaign tabs, a grid of level buttons for
 * each campaign, and the row of buttons below. Tab outlines, lists and level buttons are appended
 * to the LevelSelection component as they are made, so their positions in its vectors follow the
 * loops here. Clicks reach that component and the menu through operation names, while lock states
 * are worked out once, from saved progress, during the build. The menu, the shop screen and the
 * environment picker must already be in the build record.
 */
#include "content/menu/LevelSelectBuilder.h"

#include "content/ui/MenuWidgets.h"
#include "content/ui/UiBuild.h"
#include "game/frontend/LevelSelection.h"
#include "game/frontend/MMainMenu.h"
#include "game/saved/SavedProgress.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <array>
#include <vector>

using namespace menubuild;
using platform::Prefs;
using platform::Value;

void BuildLevelSelection(MenuBuild& build) {
    MMainMenu& menu = *build.menu;
    Object& shopScreen = *build.shopScreen;
    Object& levels = uibuild::Panel(shopScreen, "LevelPanel");
    levels.SetActive(false);
    menu.missionPanel = &levels;
    LevelSelection& selection = levels.AddComponent<LevelSelection>();
    ScreenHeader(levels, "MISSIONS", "PICK A CAMPAIGN AND A LEVEL");
    Object& unlockedChip = menuui::Box(levels, "UnlockedChip", {0.0f, 1.0f}, {250, 46}, {200, -19}, {0, 0, 0, 0.55f});
    menuui::Caption(unlockedChip, "Caption", "UNLOCKED", {0.0f, 0.5f}, {120, 40}, {14, 0}, 15,
                    ui::TextAnchor::MiddleLeft, pal::kMuted, true);
    selection.levelingtext1 = &menuui::Caption(unlockedChip, "levelingtext1", "4", {1.0f, 0.5f}, {100, 40}, {-14, 0},
                                               24, ui::TextAnchor::MiddleRight, pal::kText, true);
    const char* campaignNames[] = {"OPERATION SANDSTORM", "IRON CURTAIN", "BLACK TIDE", "LAST LIGHT"};
    // One value picks both the highlighted tab and the list that starts active, so the two agree;
    // 2 gives "BLACK TIDE" and "List3".
    const int flagged = LevelSelection::FlaggedCampaign();
    std::array<Object*, 4> tabs{};
    for (int c = 0; c < 4; ++c) {
        // A step of 286 with a width of 270 leaves 16 between tabs, and starting at -429 centres
        // the four: -429, -143, 143, 429.
        Object& tab =
            menuui::Action(levels, "Tab" + std::to_string(c + 1), "CAMPAIGN " + std::to_string(c + 1), {0.5f, 1.0f},
                           {270, 62}, {-429.0f + 286.0f * float(c), -104}, Weight::Secondary, 19);
        // Lifted by 9 to make room for the campaign name along the tab's lower edge. The lookup is
        // dereferenced directly, so the widget has to have a child with this exact name.
        RectOf(*tab.FindChild("Label")).SetAnchoredPosition({0, 9});
        menuui::Caption(tab, "Sub", campaignNames[c], {0.5f, 0.0f}, {250, 24}, {0, 4}, 13, ui::TextAnchor::MiddleCenter,
                        pal::kMuted, true);
        selection.tabHighlights.push_back(&menuui::Outline(tab, "Selected", pal::kAccent, 3, c == flagged));
        // Operation names count from 1 while the index counts from 0: the third tab, c = 2, calls
        // "mission3".
        OnClick(tab, selection, "mission" + std::to_string(c + 1));
        OnClick(tab, menu, "ForwardClick");
        tabs[static_cast<std::size_t>(c)] = &tab;
    }
    // Indexed by campaign. Unlike the tab operations these are numbered from 0, with the first
    // left bare, so the third campaign uses "LoadLevel2".
    const char* loadOps[] = {"LoadLevel", "LoadLevel1", "LoadLevel2", "LoadLevel3"};
    for (int c = 0; c < 4; ++c) {
        Object& list = menuui::Card(levels, "List" + std::to_string(c + 1), {0.5f, 0.5f}, {1040, 360}, {0, -30});
        list.SetActive(c == flagged);
        selection.missionarr.push_back(&list);
        // The bound is the last level's index, not a count: 25 would give 26 buttons.
        const int bound = LevelSelection::BoundOf(c);
        // Saved values are forced into the list's range: a negative one still leaves the first
        // level open, and 99 with a bound of 25 becomes 25. std::clamp needs the bound to be at
        // least 0.
        const int unlockedTo = std::clamp(Prefs::GetInt(SavedProgress::KeysOfCampaign(c).unlocked), 0, bound);
        constexpr int kColumns = 13;
        for (int l = 0; l <= bound; ++l) {
            // Row-major grid around the list's centre: l = 15 falls in column 2 of row 1, so x =
            // -468 + 156 = -312 and y = 134 - 66 = 68.
            const float x = -468.0f + 78.0f * float(l % kColumns);
            const float y = 134.0f - 66.0f * float(l / kColumns);
            Object& button = menuui::Action(list, std::to_string(l), std::to_string(l + 1), {0.5f, 0.5f}, {68, 56},
                                            {x, y}, Weight::Quiet, 20);
            // As large as the button and opaque, so it covers the number while the level is
            // locked.
            Object& lock = menuui::Box(button, "Lock", {0.5f, 0.5f}, {68, 56}, {0, 0}, {0.075f, 0.08f, 0.075f, 1.0f});
            menuui::IconImage(lock, "Icon", menuui::Icon::Lock, {0.5f, 0.5f}, {24, 24}, {0, 0}, pal::kMuted);
            // The unlocked index itself is open: 3 opens the buttons that read 1 to 4. Cover and
            // interactable both follow this flag, so the look and the response to clicks match.
            const bool open = l <= unlockedTo;
            lock.SetActive(!open);
            button.GetComponent<ui::Button>()->interactable = open;
            menuui::Outline(button, "Frame", pal::kAccent, 4, false);
            // Passes the zero-based index, not the label: the button that reads 5 sends 4.
            OnClick(button, selection, loadOps[c], {Value(l)});
            OnClick(button, menu, "ForwardClick");
            if (c == 0 && l == 0) OnClick(button, menu, "firstlevelbtn");
            // Must stay a reference, or the button would go into a temporary copy of the vector.
            // Pushing in loop order keeps a button's position equal to its level index.
            std::vector<platform::Ref<Object>>& target = c == 0   ? selection.Level
                                                         : c == 1 ? selection.Level1
                                                         : c == 2 ? selection.Level2
                                                                  : selection.Level3;
            target.push_back(&button);
        }
    }
    Object& levelBack =
        menuui::Action(levels, "BackButton", "BACK", {0.0f, 0.0f}, {180, 56}, {24, 30}, Weight::Secondary, 20);
    menuui::IconImage(levelBack, "Icon", menuui::Icon::ArrowLeft, {0.0f, 0.5f}, {20, 20}, {14, 0}, pal::kAccent);
    Object& newGame =
        menuui::Action(levels, "NewGameButton", "NEW GAME", {0.0f, 0.0f}, {180, 56}, {216, 30}, Weight::Secondary, 20);
    Object& start =
        menuui::Action(levels, "StartButton", "START MISSION", {1.0f, 0.0f}, {250, 56}, {-24, 30}, Weight::Primary, 22);
    menu.startButton = &start;

    OnClick(newGame, menu, "LoadNewGame");
    OnClick(levelBack, menu, "BackButtonLevel");
    OnClickShow(levelBack, levels, false);
    build.levels = &levels;
    build.selection = &selection;
    build.levelBack = &levelBack;
    build.start = &start;

    // NEXT of the environment picker opens the level selection with its START MISSION.
    Object& env = *build.env;
    Object& envNext = *build.envNext;
    OnClick(envNext, menu, "ForwardClick");
    OnClickShow(envNext, env, false);
    OnClickShow(envNext, levels, true);
    // Showing the panel does not switch on a child that was itself set inactive, so the start
    // button gets its own binding.
    OnClickShow(envNext, start, true);
}
