#pragma once
// Process-wide flags that one subsystem of the game writes and another reads, often across a scene
// load: the menu's campaign choice for the mission, the results screen's requests for the menu,
// the auto-shoot aid's head mark for the kill accounting. They live here so that the menu, the
// mission and the shooting aids need not include each other. The components that own them keep
// their names (`LevelSelection::Mission`, `UiManager::nextclick`, `MMainMenu::isBackToMainMenu`)
// as references to this storage, so scene data and scripts see them where they always were.
#include "game/saved/SavedProgress.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class SharedFlags {
public:
    // Which campaign the chosen level belongs to (written by a level button of the menu, read by
    // the mission); after any choice exactly one is set.
    static inline bool mission = false;  // campaign 1: "Level" / "unlocked"
    static inline bool mission1 = false; // campaign 2: "Level1" / "unlocked2"
    static inline bool mission2 = false; // campaign 3: "Level2" / "unlocked3"
    static inline bool mission3 = false; // campaign 4: "Level3" / "unlocked4"

    // "No" on the success panel: the main menu opens the weapon shop at once and clears it.
    static inline bool nextclick = false;
    // Raised by the mission scene when it starts; nothing reads it.
    static inline bool isBackToMainMenu = false;

    // The flag of campaign `index` (0..3), in the order mission ... mission3; false outside.
    static bool CampaignFlag(int index) {
        switch (index) {
            case 0: return mission;
            case 1: return mission1;
            case 2: return mission2;
            case 3: return mission3;
            default: return false;
        }
    }
    // The campaign whose flag is set (0..3), or 0 before the first choice of the process.
    static int FlaggedCampaign() {
        for (int c = 0; c < SavedProgress::kCampaignCount; ++c)
            if (CampaignFlag(c)) return c;
        return 0;
    }
    // Sets campaign `index`'s flag and clears the others.
    static void FlagCampaign(int index) {
        mission = index == 0;
        mission1 = index == 1;
        mission2 = index == 2;
        mission3 = index == 3;
    }

    // The auto-shoot aid's head mark: true after its ray last crossed a head, false after a body
    // part, false while no aid is alive. The aid names itself and its mark when it first runs.
    static bool HeadMark() { return headMarkOwner && headMarkField && *headMarkField; }
    static void SetHeadMarkSource(const platform::Component& owner, const bool& mark) {
        headMarkOwner = &owner;
        headMarkField = &mark;
    }

private:
    static inline platform::Ref<platform::Component> headMarkOwner;
    static inline const bool* headMarkField = nullptr; // read only while headMarkOwner lives
};
