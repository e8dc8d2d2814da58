#pragma once
// What the "Mission1" scene builder hands to the builder of the mission frame (controller, message
// dialog, intro and outro, enemy spawner, timer, pause dialog, briefing typewriter):
//
//   void BuildMissionFrame(platform::Scene& scene, const MissionRefs& refs);   // content/mission/MissionFrame.h
//
// The scene builder makes every HUD object and panel listed here (so the results controller's
// references point at them) and calls BuildMissionFrame once, after the HUD, the player and the
// level objects exist and before the scene is loaded. The frame builder adds its own objects and
// components, attaches components to the objects given here and binds the buttons given here
// (their click bindings are left empty by the scene builder).
#include "platform/scene/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <vector>

struct MissionRefs {
    using ObjectRef = platform::Ref<platform::Object>;

    ObjectRef canvas;            // HUD canvas root; UI objects of the frame go below it
    ObjectRef mainCamera;        // tagged "MainCamera"; the player is found from here
    ObjectRef playerHud;         // the player's own HUD canvas (crosshair, ammunition)
    ObjectRef player;            // tagged "Player"; carries PlayerAvatar
    ObjectRef controls;          // on-screen controls root (UiManager.PlayerControl)
    ObjectRef npcParent;         // parent of the mission's NPCs (ObjectiveHandler.npcParent)

    // Timer: the HUD bar and its text (TimeController.timecounterText), the level time table.
    ObjectRef timerBar;
    platform::Ref<platform::ui::Text> timerText;
    platform::Ref<platform::ui::Text> timeUpText;
    std::vector<int> timeToCompleteLevels;   // 10 entries, seconds, from the level data

    // Pause panel (UiManager.PausePannel; PauseDialog goes on it) and its three buttons.
    ObjectRef pausePanel;
    ObjectRef pauseResumeButton, pauseRestartButton, pauseHomeButton;

    // Failure panel button offering 10 more seconds (TimeController.starton_failtime).
    ObjectRef failExtendButton;

    // Briefing: the text object (UiManager.TutorialText, has a Text; TypingStyle goes on it), the
    // panel OK closes, the OK button (inactive), the parent panel closed at the end.
    ObjectRef tutorialText;
    ObjectRef tutorialPanel;
    ObjectRef okButton;
    ObjectRef parentTutorial;

    // HUD picture of the current weapon (GameController.weaponImage).
    platform::Ref<platform::ui::Image> weaponImage;
};
