#pragma once
// The rank board: a leaderboard made up on the device. Opponents' names come from a fixed pool in
// a random order, their scores fall from `MaxValue` by random steps of 10 to 33, and the player
// (the saved name, the saved currency as score) takes the first row whose score the currency
// reaches, else the last row; the player's row background turns green (the other rows keep the
// colour the scene gave them, also where the player's row was in an earlier build) and shows its
// entry of `playerMarks`. The headline shows the saved kill count, or the head-shot count after
// `headshotbtn`.
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <glm/vec4.hpp>

#include <string>
#include <vector>

class rankHandling : public platform::Component {
    BL_COMPONENT(rankHandling)
public:
    std::vector<std::string> Names;                               // the opponents' pool; empty while a board is shown
    std::vector<std::string> randomList;                          // the pool in the order of the last build
    std::vector<platform::Ref<platform::Object>> NamesInList;     // rows' name labels (tag "Names")
    std::vector<platform::Ref<platform::Object>> AllScoresLabels; // rows' score labels (tag "Score")
    int MaxValue = 20000;
    int DifferenceRange = 0;
    platform::Ref<platform::ui::Text> globalKillText;
    bool isfirsttime = false;

    // Index of the player's row in the last build; -1 before any.
    int playerRow = -1;
    // Per row, a tag shown only on the player's row (the scene's "YOU"); may be empty.
    std::vector<platform::Ref<platform::Object>> playerMarks;

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

    void headshotbtn();
    void TotalKillbtn();

    // Blanks around the texts of a row.
    static constexpr int kScoreTrailingBlanks = 18;
    static constexpr int kNameLeadingBlanks = 8;

private:
    void Shuffle();
    void Build();
    void Restore();
    void PlacePlayer(std::size_t row, int currency);
    platform::ui::Image* BackgroundOf(std::size_t row) const;

    std::vector<glm::vec4> rowColours_; // each row background's colour from the scene
};
