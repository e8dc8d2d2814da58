/*
 * Builds the leaderboard dialog: a headline number with two buttons that choose what it counts,
 * and eight empty rows for a rankHandling component to fill. That component reaches the row texts
 * through their tags, while the headline and the player markers are given to it directly. It is
 * therefore added after the rows. Captions and outlines are switched by plain show and hide
 * bindings, separate from the operations that change the number.
 */
#include "content/menu/RankBoardBuilder.h"

#include "content/ui/MenuWidgets.h"
#include "content/ui/UiBuild.h"
#include "game/frontend/MMainMenu.h"
#include "game/frontend/rankHandling.h"
#include "platform/ui/Image.h"

#include <string>
#include <utility>
#include <vector>

using namespace menubuild;

namespace {

// The other call signs on the board.
constexpr const char* kCallSigns[] = {
    "VIPER",  "GHOST",  "NOMAD",   "RAVEN",     "SABRE",  "HAVOC",    "ONYX",     "TALON", "WRAITH",   "BISHOP",
    "REAPER", "COBRA",  "FALCON",  "DRIFTER",   "HUNTER", "KESTREL",  "MAVERICK", "NOVA",  "OUTLAW",   "PHANTOM",
    "QUARTZ", "RANGER", "SPECTRE", "TITAN",     "UMBRA",  "VALKYRIE", "WARDEN",   "XRAY",  "YANKEE",   "ZULU",
    "ANVIL",  "BLAZE",  "CIPHER",  "DAGGER",    "ECHO",   "FROST",    "GRIZZLY",  "HALO",  "IRONSIDE", "JACKAL",
    "KODIAK", "LANCER", "MANTIS",  "NIGHTHAWK", "OSPREY", "PALADIN",
};

} // namespace

void BuildRankBoard(MenuBuild& build) {
    MMainMenu& menu = *build.menu;
    Object& canvas = *build.canvas;
    // This is the veil with everything under it; the menu and CLOSE switch it as a whole, while
    // the content below goes on its card.
    Object& rankDialog = Dialog(canvas, "RankPanel", {760, 640}, "LEADERBOARD");
    menu.RankPanel = &rankDialog;
    Object& rankCard = CardOf(rankDialog);
    // One measure per place: the headline names what it counts (kills, or head shots after that
    // button), the rows' column is the funds the player's row shows.
    Object& killsCaption = menuui::Caption(rankCard, "HeadlineCaption", "YOUR KILLS", {0.0f, 1.0f}, {260, 30},
                                           {40, -70}, 15, ui::TextAnchor::MiddleLeft, pal::kMuted, true)
                               .object();
    Object& headsCaption = menuui::Caption(rankCard, "HeadshotsCaption", "YOUR HEAD SHOTS", {0.0f, 1.0f}, {260, 30},
                                           {40, -70}, 15, ui::TextAnchor::MiddleLeft, pal::kMuted, true)
                               .object();
    // Both captions occupy the same spot, so one has to be hidden; kills is the initial choice,
    // matching the outlines below.
    headsCaption.SetActive(false);
    ui::Text& headline = menuui::Caption(rankCard, "globalKillText", "0", {0.0f, 1.0f}, {200, 50}, {40, -96}, 40,
                                         ui::TextAnchor::MiddleLeft, pal::kAccent, true);
    Object& killsButton =
        menuui::Action(rankCard, "KillsButton", "KILLS", {1.0f, 1.0f}, {170, 48}, {-216, -84}, Weight::Secondary, 18);
    Object& headsButton = menuui::Action(rankCard, "HeadshotsButton", "HEAD SHOTS", {1.0f, 1.0f}, {170, 48}, {-36, -84},
                                         Weight::Secondary, 18);
    Object& killsChosen = menuui::Outline(killsButton, "Selected", pal::kAccent, 3, true);
    Object& headsChosen = menuui::Outline(headsButton, "Selected", pal::kAccent, 3, false);
    // Each button sets all four objects outright instead of toggling them, so clicking the same
    // one twice changes nothing. For HEAD SHOTS the flag is false: the kills caption and outline
    // go off, the head shots pair comes on.
    for (auto [button, shows] : {std::pair{&killsButton, true}, std::pair{&headsButton, false}}) {
        OnClickShow(*button, killsCaption, shows);
        OnClickShow(*button, killsChosen, shows);
        OnClickShow(*button, headsCaption, !shows);
        OnClickShow(*button, headsChosen, !shows);
    }
    Object& rankClose =
        menuui::Action(rankCard, "CloseButton", "CLOSE", {0.5f, 0.0f}, {220, 50}, {0, 20}, Weight::Primary, 19);
    // Shared by the column captions and the rows, so they move together: the captions are at 22 -
    // 176 = -154, the first row at -176.
    constexpr float kRowsTop = 176.0f;
    menuui::Caption(rankCard, "RankColumn", "RANK", {0.0f, 1.0f}, {70, 18}, {40, 22.0f - kRowsTop}, 12,
                    ui::TextAnchor::MiddleCenter, pal::kMuted, true);
    menuui::Caption(rankCard, "NameColumn", "CALL SIGN", {0.0f, 1.0f}, {200, 18}, {138, 22.0f - kRowsTop}, 12,
                    ui::TextAnchor::MiddleLeft, pal::kMuted, true);
    menuui::Caption(rankCard, "ScoreColumn", "FUNDS", {1.0f, 1.0f}, {200, 18}, {-54, 22.0f - kRowsTop}, 12,
                    ui::TextAnchor::MiddleRight, pal::kMuted, true);
    // Rows step by 48 and are 42 tall, leaving gaps of 6. The last is at -176 - 48 * 7 = -512; a
    // ninth, at -560, would run into CLOSE.
    constexpr int kRows = 8;
    std::vector<platform::Ref<Object>> youTags;
    for (int k = 0; k < kRows; ++k) {
        // The row tone lives in the picture, so the board's tint of the player's row (pure green)
        // comes out as a dark green of the same weight as the other rows.
        const float tone = (k % 2 == 0 ? 0.145f : 0.105f) / menuui::kRowTone;
        // The tint multiplies the row picture, so dividing by the picture's own tone beforehand
        // brings the rows out near 0.145 and 0.105 in turn.
        Object& row = uibuild::Panel(rankCard, "Row" + std::to_string(k), {0.5f, 1.0f}, {680, 42},
                                     {0, -kRowsTop - 48.0f * float(k)}, {tone, tone * 1.04f, tone * 0.94f, 0.9f});
        row.GetComponent<ui::Image>()->sprite = menuui::RowSprite();
        menuui::Caption(row, "Rank", std::to_string(k + 1), {0.0f, 0.5f}, {50, 40}, {10, 0}, 20,
                        ui::TextAnchor::MiddleCenter, pal::kAccent, true);
        ui::Text& name = menuui::Caption(row, "Name", "", {0.0f, 0.5f}, {420, 40}, {50, 0}, 20,
                                         ui::TextAnchor::MiddleLeft, pal::kText, true);
        // Names are shown literally and on a single line, because the player's call sign is free
        // text and could hold markup or run long.
        name.richText = false;
        name.wrap = false;
        // The tag is how the board finds this text; renaming it here alone would leave the name
        // column unfilled.
        name.object().tag = "Names";
        // Sits in the name's leading blanks: the player's row reads "YOU" with or without a call sign.
        Object& you = menuui::Box(row, "You", {0.0f, 0.5f}, {48, 24}, {52, 0}, pal::kAccent, false);
        menuui::Caption(you, "Text", "YOU", {0.5f, 0.5f}, {48, 22}, {0, 0}, 13, ui::TextAnchor::MiddleCenter,
                        pal::kDarkText, true);
        // Appended once a row, so marker k belongs to row k.
        youTags.emplace_back(&you);
        ui::Text& score = menuui::Caption(row, "Score", "", {1.0f, 0.5f}, {240, 40}, {-14, 0}, 20,
                                          ui::TextAnchor::MiddleRight, pal::kText, true);
        score.wrap = false;
        score.object().tag = "Score";
    }
    // After the rows, so they are live when the board looks them up by tag.
    auto& board = uibuild::Panel(rankCard, "Board").AddComponent<rankHandling>();
    // The table holds 46 call signs for 8 rows, so the list given to the board is much longer than
    // what it can show at once.
    for (const char* name : kCallSigns) board.Names.emplace_back(name);
    board.MaxValue = 20000;
    board.globalKillText = &headline;
    // The vector is moved from here and must not be used afterwards.
    board.playerMarks = std::move(youTags);
    // Changes the number, while the bindings added earlier change its caption; a further measure
    // would need both kinds.
    OnClick(killsButton, board, "TotalKillbtn");
    OnClick(headsButton, board, "headshotbtn");
    // The dialog is hidden by its own binding, so closing does not depend on what the menu's
    // operation does.
    OnClickShow(rankClose, rankDialog, false);
    OnClick(rankClose, menu, "BackClick");

    build.rankClose = &rankClose;
}
