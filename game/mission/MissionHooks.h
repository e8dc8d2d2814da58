#pragma once
// Connects the shooter kit's hooks to the mission: an NPC's death stores its kill key, reports the
// kill to the objectives tracker and pays 150 into "TotalEarning", in that order; the player's
// death opens the failure panel; an enabled weapon shows its picture in the HUD. Installed once at start-up (and by tests).
class MissionHooks {
public:
    static constexpr int kKillReward = 150;

    static void Install();
};
