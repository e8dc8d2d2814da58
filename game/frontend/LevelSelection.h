#pragma once
// The level selection panel of the main menu. It records the player's choice: the chosen level
// under the campaign's level key and, in four process-wide flags, which campaign it belongs to.
// The mission scene reads both. (The panel's tabs and unlock display come with the menu.)
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <vector>

class LevelSelection : public platform::Component {
    BL_COMPONENT(LevelSelection)
public:
    // Which campaign the chosen level belongs to; after any choice exactly one is set.
    static inline bool Mission = false;   // campaign 1: "Level" / "unlocked"
    static inline bool Mission1 = false;  // campaign 2: "Level1" / "unlocked2"
    static inline bool Mission2 = false;  // campaign 3: "Level2" / "unlocked3"
    static inline bool Mission3 = false;  // campaign 4: "Level3" / "unlocked4"
    static inline int UnlockLevelNumberCount = 0;
    static platform::Ref<LevelSelection> instance;

    // Level buttons of tabs 1 to 4 in level order; child 2 of a button is its selection frame.
    std::vector<platform::Ref<platform::Object>> Level, Level1, Level2, Level3;

    // The first run on an install ("firsttermexe" 0) selects campaign 1 and records that it ran.
    void OnStart() override;

    // Level button actions of tabs 1 to 4: store the level, set the tab's flag and clear the
    // others, move the selection frame to button `levelNum`.
    void LoadLevel(int levelNum);
    void LoadLevel1(int levelNum);
    void LoadLevel2(int levelNum);
    void LoadLevel3(int levelNum);

    // The flag of campaign `index` (0..3, campaign 1 to 4), in the order Mission ... Mission3.
    static bool CampaignFlag(int index);
    // What a level button of campaign `index` records, without any panel: the level key and flags.
    static void ChooseLevel(int index, int levelNum);

private:
    void Choose(int index, int levelNum, const std::vector<platform::Ref<platform::Object>>& buttons);
};
