#pragma once
// The mission's objectives tracker: picks the level from the chosen campaign's key, switches the
// level's objects and the player on and, in the environment the picker chose ("Desert", "City",
// "Arabic" or "Ship" set to 1), places the player at the level's start, takes the kill target and
// creates the first objective's enemies at their spawn points on that map (in the desert it also
// switches the level's map part on); with no environment chosen it sets nothing up. It counts
// kills toward the Kill objectives, sends the level's reinforcement waves at their kill numbers
// (both tables are level data: Level.mapPart, Level.reinforcements), moves on from objective to
// objective and reports the win to the result screens.
// It does the kill accounting of the scene's NPC deaths (DeathEvent): the kill key, then
// EnemyKilled, then kKillReward into "TotalEarning", in that order.
#include "game/mission/Level.h"

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace platform { struct Skybox; }

class ObjectiveHandler : public platform::Component {
    BL_COMPONENT(ObjectiveHandler)
public:
    static platform::Ref<ObjectiveHandler> instance;
    // Paid into "TotalEarning" for every NPC killed, counted or not.
    static constexpr int kKillReward = 150;

    std::vector<Level> AllObjectives;            // level descriptions, by level number
    platform::Ref<platform::Object> toFade;      // shown when an objective is done and another follows
    int currentLevel = 0;
    bool Started = false;                        // read by no operation
    int Progress = 0;                            // index of the current objective of the level
    int Enemies = 0;                             // kills still needed for the current Kill objective
    std::vector<std::shared_ptr<platform::Skybox>> otherskybox;  // skies skyboxOn can switch to
    platform::Ref<platform::Object> Player;
    std::vector<platform::Ref<platform::Object>> PlayerSpawnPiont2; // start points on the map, by level
    int GlobalEnemyKillCount = 0;                // counted kills in this run
    std::vector<int> TotalKillCount;             // kill target of each level
    std::vector<int> ForLevels;                  // a level is set up only where its entry equals it
    bool fading = false, fadeIn = false, fadeOut = false;  // read by no operation
    platform::Ref<platform::Object> npcParent;   // parent of the mission's NPCs
    platform::Ref<platform::Object> CourageImage;  // reinforcement banner, shown for 3 s
    platform::Ref<platform::Object> Env1, Env2, Env3, Env4;  // the four parts of the desert map
    bool Once = false;                           // latch of the first reinforcement routine
    bool OnceMore = false;                       // latch of the second reinforcement routine
    std::string currentSkybox;                   // name of the sky skyboxOn chose last

    void OnCreate() override;
    void OnStart() override;

    void level_caseScenerio();
    void InitObjeiveMech();
    void Play() { InitObjeiveMech(); }
    void InitObjeiveMechsecond();
    void FunctionCall() { InitObjeiveMechsecond(); }
    void InitObjeiveMechThird();
    void FunctionCallNew() { InitObjeiveMechThird(); }
    void CourageImageFalse();
    void EnemyKilled();
    void Progressed();
    void OutOfViewProcess();
    void skyboxOn(int sky);

    // Analytics name of campaign `index` (0..3) for the level-start event.
    static const char* CampaignStartName(int index);

private:
    // The current objective, or null when Progress is outside the level's list or the level is
    // missing from AllObjectives.
    Objective* CurrentObjective();
    Level* CurrentLevel();
    // Copies every object of the current objective at the chosen spawn point, without a parent.
    void SpawnCurrentObjective(platform::Ref<platform::Object> AssociatedObject::*spawnPoint);
    // Moves on to the next objective; false when there is none.
    bool Advance();
    // An NPC died: its kill key, EnemyKilled, then the reward.
    void AccountKill(const platform::Object& body);
};
