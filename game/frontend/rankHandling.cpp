/*
 * Fills the board's rows from a name pool and saved numbers. OnCreate collects the labels and the
 * scene's colours, and enabling runs Build, which shuffles the pool and walks the rows downwards
 * with a falling score until the player has a row. Shuffle empties Names into randomList and
 * Restore copies it back, so a Restore has to come between two builds. Within a build isfirsttime
 * is true once the player is placed.
 */
#include "game/frontend/rankHandling.h"

#include "game/frontend/FrontendObjects.h"
#include "game/frontend/PlayerName.h"
#include "game/saved/SavedKeys.h"
#include "platform/core/Random.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Describe.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"

using platform::Prefs;

BL_DEFINE_COMPONENT(rankHandling, platform::Component)

void rankHandling::Describe(platform::Describer<rankHandling>& d) {
    d.Field("Names", &rankHandling::Names);
    d.Field("randomList", &rankHandling::randomList);
    d.Field("NamesInList", &rankHandling::NamesInList);
    d.Field("AllScoresLabels", &rankHandling::AllScoresLabels);
    d.Field("MaxValue", &rankHandling::MaxValue);
    d.Field("DifferenceRange", &rankHandling::DifferenceRange);
    d.Field("globalKillText", &rankHandling::globalKillText);
    d.Field("playerMarks", &rankHandling::playerMarks);
    d.Field("isfirsttime", &rankHandling::isfirsttime);
    d.Field("playerRow", &rankHandling::playerRow);
    d.Op("headshotbtn", &rankHandling::headshotbtn);
    d.Op("TotalKillbtn", &rankHandling::TotalKillbtn);
}

namespace {
void SetText(const platform::Ref<platform::Object>& label, std::string text) {
    if (!label) return;
    if (auto* t = label->GetComponent<platform::ui::Text>()) t->text = std::move(text);
}
std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
} // namespace

void rankHandling::OnCreate() {
    isfirsttime = false;
    AllScoresLabels.clear();
    NamesInList.clear();
    // Row k is entry k of both lists, so the two searches have to yield the rows in the same
    // order.
    for (platform::Object* o : platform::FindObjectsWithTag("Score")) AllScoresLabels.emplace_back(o);
    for (platform::Object* o : platform::FindObjectsWithTag("Names")) NamesInList.emplace_back(o);
    rowColours_.clear();
    for (std::size_t k = 0; k < NamesInList.size(); ++k) {
        const platform::ui::Image* background = BackgroundOf(k);
        // A row without a background still gets an entry, which keeps the colours in step with
        // NamesInList.
        rowColours_.push_back(background ? background->color : glm::vec4(1.0f));
    }
}

// The background sits on the name label's parent. The row must be below NamesInList.size(); a
// missing label, parent or image gives null.
platform::ui::Image* rankHandling::BackgroundOf(std::size_t row) const {
    const platform::Ref<platform::Object>& name = NamesInList[row];
    return name && name->parent() ? name->parent()->GetComponent<platform::ui::Image>() : nullptr;
}

void rankHandling::OnEnable() { Build(); }

void rankHandling::OnStart() {
    isfirsttime = false;
    if (globalKillText) globalKillText->text = std::to_string(Prefs::GetInt(SavedKeys::GlobalKill));
}

void rankHandling::OnDisable() { Restore(); }

void rankHandling::Restore() {
    // Builds move the pool into randomList; a restore after a restore keeps what is there.
    if (!randomList.empty()) Names = randomList;
    // Build only adds to this sum: left at 120, it would start the next board 120 points lower.
    DifferenceRange = 0;
    isfirsttime = false;
}

void rankHandling::Shuffle() {
    randomList.clear();
    while (!Names.empty()) {
        // The upper bound is exclusive, so the pick is a valid index, and erasing it below keeps
        // an entry from being drawn twice.
        const int pick = platform::Random::Range(0, static_cast<int>(Names.size()));
        randomList.push_back(Names[static_cast<std::size_t>(pick)]);
        Names.erase(Names.begin() + pick);
    }
}

void rankHandling::PlacePlayer(std::size_t row, int currency) {
    // Set before Build goes on, so that the rows below go to opponents even where the currency
    // reaches their scores too.
    isfirsttime = true;
    playerRow = static_cast<int>(row);
    const platform::Ref<platform::Object>& name = NamesInList[row];
    if (auto* background = BackgroundOf(row)) background->color = {0.0f, 1.0f, 0.0f, 1.0f};
    frontend::ShowOnly(playerMarks, static_cast<int>(row));
    if (row < AllScoresLabels.size())
        SetText(AllScoresLabels[row], std::to_string(currency) + Blanks(kScoreTrailingBlanks));
    SetText(name, Blanks(kNameLeadingBlanks) + frontend::DisplayName(Prefs::GetString(SavedKeys::nameIs)));
}

void rankHandling::Build() {
    Shuffle();
    // Only this build's player row stays tinted.
    for (std::size_t k = 0; k < NamesInList.size() && k < rowColours_.size(); ++k)
        if (auto* background = BackgroundOf(k)) background->color = rowColours_[k];
    const int currency = Prefs::GetInt(SavedKeys::TotalEarning);
    for (std::size_t k = 0; k < NamesInList.size(); ++k) {
        DifferenceRange += platform::Random::Range(10, 34);
        const int score = MaxValue - DifferenceRange;
        // With a currency of 19970 and steps of 15 and 30, row 0 shows 19985 and row 1, at 19955,
        // goes to the player. A tie also goes to the player.
        if (currency < score || isfirsttime) {
            if (k < AllScoresLabels.size())
                SetText(AllScoresLabels[k], std::to_string(score) + Blanks(kScoreTrailingBlanks));
            // More rows than pool names leaves the surplus rows with a blank name.
            SetText(NamesInList[k],
                    Blanks(kNameLeadingBlanks) + (k < randomList.size() ? randomList[k] : std::string()));
        } else {
            PlacePlayer(k, currency);
        }
    }
    // The currency reached no score, so the player overwrites the opponent just written in the
    // last row.
    if (!isfirsttime && !NamesInList.empty()) PlacePlayer(NamesInList.size() - 1, currency);
}

void rankHandling::headshotbtn() {
    // The ceiling has to be set before Build reads it. The player's score stays the saved
    // currency; only the headline changes to head shots.
    MaxValue = 10000;
    Restore();
    Build();
    if (globalKillText) globalKillText->text = std::to_string(Prefs::GetInt(SavedKeys::GlobalHeadShotGet));
}

void rankHandling::TotalKillbtn() {
    MaxValue = 20000;
    Restore();
    Build();
    if (globalKillText) globalKillText->text = std::to_string(Prefs::GetInt(SavedKeys::GlobalKill));
}
