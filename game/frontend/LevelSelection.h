#pragma once
// The level selection panel of the main menu: four campaign tabs, each a list of level buttons.
// Opening a tab clamps the campaign's unlocked counter, unlocks its buttons up to it and chooses
// the highest unlocked level; a level button records the choice: the level under the campaign's
// level key and, in four process-wide flags, which campaign it belongs to. The mission scene
// reads both. The panel loads nothing itself.
//
// A level button has at least three children: child 1 its lock badge, child 2 its selection frame.
#include "game/saved/SharedFlags.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/Text.h"

#include <vector>

class LevelSelection : public platform::Component {
    BL_COMPONENT(LevelSelection)
public:
    using ObjectRef = platform::Ref<platform::Object>;

    // Which campaign the chosen level belongs to; after any choice exactly one is set.
    // The flags live in SharedFlags, where the mission reads them.
    static inline bool& Mission = SharedFlags::mission;   // campaign 1: "Level" / "unlocked"
    static inline bool& Mission1 = SharedFlags::mission1; // campaign 2: "Level1" / "unlocked2"
    static inline bool& Mission2 = SharedFlags::mission2; // campaign 3: "Level2" / "unlocked3"
    static inline bool& Mission3 = SharedFlags::mission3; // campaign 4: "Level3" / "unlocked4"
    static inline int UnlockLevelNumberCount = 0;
    static platform::Ref<LevelSelection> instance;

    // Highest value a campaign's unlocked counter is clamped to when its tab opens: the last level.
    // Every campaign plays the same 61 levels and wins raise every counter up to 60, so every tab
    // holds 61 buttons and keeps the progress its counter recorded.
    static constexpr int kLastLevel = 60;

    // Level buttons of tabs 1 to 4 in level order.
    std::vector<ObjectRef> Level, Level1, Level2, Level3;
    std::vector<ObjectRef> missionarr; // the level lists of tabs 1 to 4
    int UnLockLevelNo = 0, UnLockLevelNo1 = 0, UnLockLevelNo2 = 0, UnLockLevelNo3 = 0;
    platform::Ref<platform::ui::Text> levelingtext1, levelingtext2;
    // The highlight of each campaign tab; the open tab's shows.
    std::vector<ObjectRef> tabHighlights;

    void OnEnable() override;
    void OnStart() override;

    // Tab buttons.
    void mission1();
    void mission2();
    void mission3();
    void mission4();
    // Level buttons of tabs 1 to 4: store the level, set the tab's flag and clear the others, move
    // the selection frame to button `levelNum`.
    void LoadLevel(int levelNum);
    void LoadLevel1(int levelNum);
    void LoadLevel2(int levelNum);
    void LoadLevel3(int levelNum);

    // The flag of campaign `index` (0..3, campaign 1 to 4), in the order Mission ... Mission3.
    static bool CampaignFlag(int index);
    // What a level button of campaign `index` records, without any panel: the level key and flags.
    static void ChooseLevel(int index, int levelNum);
    static int BoundOf(int /*index*/) { return kLastLevel; }
    // The campaign whose flag is set (0..3), or 0 before the first choice of the process.
    static int FlaggedCampaign();

private:
    std::vector<ObjectRef>& ButtonsOf(int index);
    int& UnlockedFieldOf(int index);
    void OpenTab(int index);
    void Choose(int index, int levelNum);
    bool MissionField() const { return Mission; }
    void SetMissionField(bool v) { Mission = v; }
    bool Mission1Field() const { return Mission1; }
    void SetMission1Field(bool v) { Mission1 = v; }
    bool Mission2Field() const { return Mission2; }
    void SetMission2Field(bool v) { Mission2 = v; }
    bool Mission3Field() const { return Mission3; }
    void SetMission3Field(bool v) { Mission3 = v; }
    int CountField() const { return UnlockLevelNumberCount; }
};
