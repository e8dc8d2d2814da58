#pragma once
// The game's content as the executable sees it: the build list of the three scenes, the hooks
// between the kit and the game, and the scenario commands of the mission.
#include "platform/scene/Engine.h"

#include <string>
#include <vector>

namespace platform { class ScenarioCommands; }

namespace content {

// Build index 0 the first scene, 1 "MainMenu", 2 "Mission1".
std::vector<platform::SceneEntry> BuildList();

// Process-wide set-up of the game, once before the scenes run: the kit's sounds. (The kit reaches
// the game through the scene events that the game's components subscribe to.)
void InstallGameHooks();
// The weapons' and impact effects' tuning from weapons.json, read where the level data is read
// (the installed copy, else the source tree's), once the streaming-assets folder is known. Empty
// when installed; otherwise what is wrong with the file, and nothing is installed: the game does
// not start without it.
std::string InstallWeaponData();

// Adds "mission CAMPAIGN LEVEL", "kill PATH", "kill-enemies N" and the player's commands
// (content/scenario/PlayerCommands.h).
void RegisterScenarioCommands(platform::ScenarioCommands& commands);
// The soldiers' commands (content/scenario/AiCommands.cpp), part of the above.
void RegisterAiScenarioCommands(platform::ScenarioCommands& commands);

// Chooses campaign 1..4 and a level as the level selection would, after checking that the level
// data can play it. Empty on success; otherwise why not (nothing is changed then).
// With `apply` false only the check is made.
std::string ChooseMission(int campaign, int level, bool apply = true);
// The same from "CAMPAIGN:LEVEL" as given to --start-mission.
std::string ChooseMission(const std::string& campaignColonLevel, bool apply = true);
// A level started without the menu (--start-mission) has no environment chosen yet; the map then
// falls back to the desert, and this saves that choice so the objectives play the desert too.
// Leaves a chosen environment alone.
void EnsureEnvironmentChosen();
// Stores `name` ("Desert", "City", "Arabic" or "Ship") as the environment picker does: its key
// and "DefaultEnv" 1, the other three keys 0. False (nothing changed) for another name.
bool ChooseEnvironment(const std::string& name);
// Build index of "Mission1".
int MissionSceneIndex();

}  // namespace content
