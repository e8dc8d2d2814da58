#pragma once
// The in-mission interface controller: prepares the mission (consumables, shot scores, level
// number, briefing), keeps the HUD counters, opens and closes the pause, weapon-selection, success
// and failure panels, scores head and body shots, pays the mission reward, unlocks the next level
// and leaves the mission by reloading "Mission1" or loading "MainMenu". It is the results
// controller: it holds the mission's outcome (MissionState), decided where the success and failure
// panels are started, and opens the failure panel when the player dies (a DeathEvent).
#include "game/mission/MissionState.h"
#include "game/saved/SharedFlags.h"

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <string>
#include <vector>

namespace platform::ui { class Text; }

class UiManager : public platform::Component {
    BL_COMPONENT(UiManager)
public:
    using Text = platform::ui::Text;
    using ObjectRef = platform::Ref<platform::Object>;

    int LevelIndex = 0;                 // level number (from 0) of the chosen campaign
    ObjectRef Pause, PausePannel, CompletePannel, FailPannel;
    ObjectRef Timerbar, enemybar, HealthBar;
    ObjectRef PlayerControl, selectionPanel, MapPlayer, Map;
    std::vector<std::string> Messages;  // briefing text by level number
    ObjectRef TutorialText;             // carries the briefing typewriter
    platform::Ref<Text> Kill, TotalKill;
    ObjectRef ZoomBtn;
    std::vector<ObjectRef> EnemyGun;    // picked-up gun buttons: 0 M4, 1 MP5, 2 AK47
    ObjectRef headshottext, hitText, ScoreText;
    std::vector<ObjectRef> arracontrols;  // hidden while the weapon selection panel is open
    ObjectRef parenttutorial;
    ObjectRef myGerNde;                 // the grenade weapon; its Firearm holds the grenades
    ObjectRef Player;                   // its PlayerAvatar holds the hit points
    int SuccessCount = 0, MissionCount = 0, TotalLevelScoreCount = 0;
    platform::Ref<Text> Bodytext, Headtext, MissionScore, TotalLevelScore;
    platform::Ref<Text> ReseThealth, BombText;
    int myResetHealth = 0;

    static platform::Ref<UiManager> instance;
    static inline bool& nextclick = SharedFlags::nextclick; // "No" on the success panel; read by the main menu
    static inline int HeadShotLevel = 0;    // head-shot kills in this mission
    static inline int killlevelwise = 0;    // counted kills in this mission
    static inline int resethealt = 0;       // medical kits, working copy
    static inline int bombint = 0;          // grenades, working copy
    static inline bool BombAmoo = false;    // set on the first seeding

    // The outcome of the loaded mission; Playing when no mission is loaded.
    static MissionState State();
    MissionState state() const { return missionState; }
    // After FailedByTime, bought extra time goes back to Playing; other states stay.
    void ResumeAfterExtraTime();

    // Medical-kit hit points.
    static constexpr float kHealthAfterMedicalKit = 3000.0f;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    // Called by other mission components.
    void HeadShotScore();
    void BodyShotScore();
    void SuccessPannel();
    void SuccessPannelOnDelay();
    void OnFail();
    void OnFailDelay();
    void OnTimesUp();
    // The player left by the escape point: the mission is won. No success panel: the outro takes
    // the player back to the menu.
    void MissionEscaped();

    // The success or the failure panel is open.
    bool ResultsShown() const;

    // Button actions.
    void PauseButton();
    void ResumeButton();
    void HomeButton();
    void RestartButton();
    void SelctionPanel();
    void crossbutton();
    void ResetHealth();
    void NextLevelButton();
    void ProceedYes();
    void ProceedNo();
    void ShowUi();
    void ClearUi();
    void text_off();
    void ResetPosition() {}

    // The analytics name of campaign `index` (0..3) for the restart event.
    static const char* CampaignRestartName(int index);

private:
    // Leaves Playing for `outcome` once and tells the scene (MissionResultEvent); a later outcome
    // leaves the first one standing.
    void Decide(MissionState outcome);
    std::string MissionStateText() const { return std::string(MissionStateName(missionState)); }

    MissionState missionState = MissionState::Playing;

    // The statics as described properties, so scripts and the debug overlay can read and set them.
    bool NextClick() const { return nextclick; }
    void SetNextClick(bool v) { nextclick = v; }
    int HeadShots() const { return HeadShotLevel; }
    void SetHeadShots(int v) { HeadShotLevel = v; }
    int KillsThisMission() const { return killlevelwise; }
    void SetKillsThisMission(int v) { killlevelwise = v; }
    int MedicalKits() const { return resethealt; }
    void SetMedicalKits(int v) { resethealt = v; }
    int Grenades() const { return bombint; }
    void SetGrenades(int v) { bombint = v; }
    bool GrenadesSeeded() const { return BombAmoo; }
    void SetGrenadesSeeded(bool v) { BombAmoo = v; }
};
