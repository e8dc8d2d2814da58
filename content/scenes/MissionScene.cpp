#include "content/scenes/MissionScene.h"

#include "content/levels/MissionData.h"
#include "content/mission/MissionFrame.h"
#include "content/prefabs/Prefabs.h"
#include "content/ui/UiBuild.h"
#include "game/frontend/LevelSelection.h"
#include "game/mission/MissionDebugKeys.h"
#include "game/mission/ObjectiveBanner.h"
#include "game/mission/ObjectiveHandler.h"
#include "game/mission/ObjectivePoint.h"
#include "game/mission/UiManager.h"
#include "game/saved/SavedKeys.h"
#include "game/saved/SavedProgress.h"
#include "game/shooting/autoshoot.h"
#include "kit/weapons/Firearm.h"
#include "kit/LevelLoader.h"
#include "kit/player/PlayerAvatar.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"

#include <glm/gtc/quaternion.hpp>

using platform::Object;
using platform::Ref;
using platform::Scene;

namespace scenes {
namespace {

constexpr glm::vec2 kTop{0.5f, 1.0f}, kTopLeft{0.0f, 1.0f}, kTopRight{1.0f, 1.0f};
constexpr glm::vec2 kBottomLeft{0.0f, 0.0f}, kBottomRight{1.0f, 0.0f}, kCentre{0.5f, 0.5f};
constexpr glm::vec4 kPanelColour{0.05f, 0.07f, 0.09f, 0.85f};

glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)); }

Object& Point(Object& parent, const std::string& name, glm::vec3 position, float yaw = 0.0f) {
    Object& p = parent.CreateChild(name);
    p.transform().SetPosition(position);
    p.transform().SetRotation(Yaw(yaw));
    return p;
}

void Ground(Scene& scene, Object& parent, const std::string& name, glm::vec3 centre, glm::vec3 halfExtents,
            platform::Color colour) {
    Object& g = parent.CreateChild(name);
    g.transform().SetPosition(centre);
    g.AddComponent<platform::BoxCollider>().size = halfExtents * 2.0f;
    // The primitive plane is 10 x 10 units.
    Object& look = platform::CreatePrimitive(scene, platform::PrimitiveType::Plane, "Surface", colour, &g);
    look.transform().SetLocalPosition({0.0f, halfExtents.y, 0.0f});
    look.transform().SetLocalScale({halfExtents.x / 5.0f, 1.0f, halfExtents.z / 5.0f});
}

// The skies the scene can switch to (ObjectiveHandler.skyboxOn): day, dusk, night.
std::vector<std::shared_ptr<platform::Skybox>> Skies() {
    auto sky = [](const char* name, platform::Color top, platform::Color horizon, platform::Color sun) {
        auto s = std::make_shared<platform::Skybox>();
        s->name = name;
        s->top = top;
        s->horizon = horizon;
        s->sunColor = sun;
        return s;
    };
    return {sky("desert_day", {0.30f, 0.48f, 0.78f}, {0.80f, 0.82f, 0.84f}, {1.0f, 0.95f, 0.8f}),
            sky("desert_dusk", {0.25f, 0.22f, 0.40f}, {0.95f, 0.60f, 0.35f}, {1.0f, 0.6f, 0.3f}),
            sky("night", {0.02f, 0.03f, 0.08f}, {0.10f, 0.12f, 0.20f}, {0.8f, 0.85f, 1.0f})};
}

// The scene shown instead of a level the data cannot play.
void BuildRefusal(Scene& scene, int level, const std::string& why) {
    platform::Log::Error("Mission1: cannot start level " + std::to_string(level) + ": " + why);
    Object& canvas = uibuild::Canvas(scene.CreateObject("Canvas"));
    Object& panel = uibuild::Panel(canvas, "DataError", kCentre, {900, 300}, {0, 0}, kPanelColour);
    uibuild::Label(panel, "Message", "Cannot start level " + std::to_string(level) + ": " + why, kCentre,
                   {860, 180}, {0, 40}, 22);
    Object& home = uibuild::Button(panel, "HomeButton", "MENU", {0.5f, 0.0f}, {200, 60}, {0, 50});
    uibuild::Bind(home, scene.CreateObject("Loader").AddComponent<LevelLoader>(), "LoadScene",
                  {platform::Value(std::string("MainMenu"))});
}

}  // namespace

int ChosenLevel() {
    int level = 0;
    for (int campaign = 0; campaign < SavedProgress::kCampaignCount; ++campaign)
        if (LevelSelection::CampaignFlag(campaign))
            level = platform::Prefs::GetInt(SavedProgress::KeysOfCampaign(campaign).level);
    return level;
}

void BuildMissionScene(Scene& scene) {
    const MissionData& data = MissionData::Get();
    const int chosen = ChosenLevel();
    if (std::string why = data.CheckPlayable(chosen); !why.empty()) {
        BuildRefusal(scene, chosen, why);
        return;
    }
    const bool desert = platform::Prefs::GetInt(SavedKeys::Desert) == 1;
    MissionRefs refs;

    // --- player, camera and weapons ---
    Object& player = scene.CreateObject("Player");
    player.tag = "Player";
    player.AddComponent<PlayerAvatar>();
    auto& body = player.AddComponent<platform::CapsuleCollider>();
    body.radius = 0.4f;
    body.height = 1.8f;
    body.center = {0.0f, 0.9f, 0.0f};
    Object& camera = player.CreateChild("Main Camera");
    camera.tag = "MainCamera";
    camera.transform().SetLocalPosition({0.0f, 1.6f, 0.0f});
    camera.AddComponent<platform::Camera>().fieldOfView = 60.0f;
    Object& aim = camera.CreateChild("AutoShoot");
    aim.AddComponent<autoshoot>();
    Object& weapons = camera.CreateChild("Weapons");
    Object& rifle = weapons.CreateChild("MainWeapon");
    auto& rifleGun = rifle.AddComponent<Firearm>();
    rifleGun.ammo = 30;
    rifleGun.weaponPicture = prefabs::WeaponPicture("rifle");
    Object& grenade = weapons.CreateChild("myGerNde");
    auto& grenades = grenade.AddComponent<Firearm>();
    grenades.ammo = 0;
    grenades.maxAmmo = 99;
    grenades.weaponPicture = prefabs::WeaponPicture("grenade");
    grenade.SetActive(false);
    player.SetActive(false);  // the objectives tracker switches it on at its start point
    refs.player = &player;
    refs.mainCamera = &camera;

    Object& npcParent = scene.CreateObject("NPCs");
    refs.npcParent = &npcParent;

    // --- desert map parts, side by side along X ---
    Object& desertMap = scene.CreateObject("DesertMap");
    Ref<Object> env[4];
    const float partX[4] = {-150.0f, -50.0f, 50.0f, 150.0f};
    for (int i = 0; i < 4; ++i) {
        Object& part = desertMap.CreateChild("Env" + std::to_string(i + 1));
        Ground(scene, part, "Ground", {partX[i], -0.5f, 20.0f}, {50.0f, 0.5f, 60.0f}, platform::Color(0.76f, 0.66f, 0.47f));
        part.SetActive(false);
        env[i] = &part;
    }
    Object& otherMap = scene.CreateObject("Ground");
    Ground(scene, otherMap, "Floor", {0.0f, -0.5f, 20.0f}, {250.0f, 0.5f, 60.0f}, platform::Color(0.42f, 0.44f, 0.42f));
    Object& sun = scene.CreateObject("Sun");
    sun.transform().LookAt(glm::normalize(glm::vec3(0.45f, -1.0f, 0.35f)));
    sun.AddComponent<platform::Light>();
    otherMap.SetActive(!desert);

    // --- objectives tracker with every level's description ---
    scene.CreateObject("DebugKeys").AddComponent<MissionDebugKeys>();
    Object& trackerObject = scene.CreateObject("ObjectiveHandler");
    ObjectiveHandler& tracker = trackerObject.AddComponent<ObjectiveHandler>();
    tracker.Player = &player;
    tracker.npcParent = &npcParent;
    tracker.Env1 = env[0];
    tracker.Env2 = env[1];
    tracker.Env3 = env[2];
    tracker.Env4 = env[3];
    tracker.otherskybox = Skies();
    platform::RenderSettings::Active().skybox = tracker.otherskybox.front();
    Object& levels = scene.CreateObject("Levels");
    Object& points = scene.CreateObject("SpawnPoints");
    // A level the data could not read keeps an empty entry: only the chosen level must be sound,
    // and that one was checked above.
    LevelData unreadable;
    unreadable.forLevel = -1;
    for (int l = 0; l <= MissionData::kHighestLevel; ++l) {
        const std::optional<LevelData>& read = data.levels[static_cast<std::size_t>(l)];
        const LevelData& source = read ? *read : unreadable;
        const std::string tag = "Level" + std::to_string(l);
        Level level;
        level.MissionStatement = source.missionStatement;
        Object& levelObject = levels.CreateChild(tag);
        levelObject.SetActive(false);
        level.Levelobj = &levelObject;
        // Outside the desert the level's enemies stand in its own objects; only the played
        // level's are made.
        if (l == chosen && !desert)
            for (const LevelObjectData& o : source.levelObjects)
                if (const Object* prefab = prefabs::ByName(o.prefab))
                    platform::Instantiate(*prefab, o.pose.position, Yaw(o.pose.yaw), &levelObject);
        Object& levelPoints = points.CreateChild(tag);
        for (std::size_t oi = 0; oi < source.objectives.size(); ++oi) {
            const ObjectiveData& od = source.objectives[oi];
            Objective objective;
            objective.type = od.type;
            for (std::size_t e = 0; e < od.objects.size(); ++e) {
                const ObjectiveObjectData& entry = od.objects[e];
                std::string stem = "O";
                stem += std::to_string(oi);
                stem += "E";
                stem += std::to_string(e);
                AssociatedObject a;
                a.DisableOnNext = entry.disableOnNext;
                a.AObject = prefabs::ByName(entry.prefab);
                // A later objective's objects wait, switched off, among the level's objects until
                // OutOfViewProcess brings them on.
                if (l == chosen && oi > 0 && a.AObject) {
                    Object& waiting = platform::Instantiate(*a.AObject, entry.spawnPoint, Yaw(180.0f), &levelObject);
                    waiting.SetActive(false);
                    a.AObject = &waiting;
                }
                a.SpawnPoint = &Point(levelPoints, stem + "Start", entry.spawnPoint, 180.0f);
                a.Spawnpoint1 = &Point(levelPoints, stem + "Wave1", entry.spawnpoint1, 180.0f);
                a.Spawnpoint2 = &Point(levelPoints, stem + "Wave2", entry.spawnpoint2, 180.0f);
                objective.AsociatedObjects.push_back(a);
            }
            if (l == chosen && od.point) {
                Object& at = Point(levelObject, "ObjectivePoint" + std::to_string(oi), *od.point);
                at.AddComponent<ObjectivePoint>().objective = static_cast<int>(oi);
            }
            level.All.push_back(std::move(objective));
        }
        tracker.AllObjectives.push_back(std::move(level));
        tracker.ForLevels.push_back(source.forLevel);
        tracker.TotalKillCount.push_back(source.totalKillCount);
        tracker.PlayerSpawnPiont2.push_back(
            &Point(levelPoints, "PlayerStart", source.playerSpawn.position, source.playerSpawn.yaw));
    }

    // --- HUD ---
    Object& canvas = uibuild::Canvas(scene.CreateObject("Canvas"));
    refs.canvas = &canvas;
    Object& uiObject = scene.CreateObject("UiManager");
    UiManager& ui = uiObject.AddComponent<UiManager>();
    ui.Player = &player;
    ui.myGerNde = &grenade;
    ui.Messages = data.Messages;

    Object& timerBar = uibuild::Panel(canvas, "Timerbar", kTop, {220, 50}, {0, -10}, kPanelColour);
    refs.timerBar = &timerBar;
    refs.timerText = uibuild::Label(timerBar, "TimerText", "00:00", kCentre, {200, 44});
    refs.timeUpText = uibuild::Label(timerBar, "TimeUpText", "", kCentre, {200, 44});
    refs.timeToCompleteLevels = data.timeToCompleteLevels;
    ui.Timerbar = &timerBar;

    Object& enemyBar = uibuild::Panel(canvas, "enemybar", kTopLeft, {220, 50}, {10, -10}, kPanelColour);
    ui.enemybar = &enemyBar;
    ui.Kill = uibuild::Label(enemyBar, "Kill", "0", {0.35f, 0.5f}, {90, 44});
    ui.TotalKill = uibuild::Label(enemyBar, "TotalKill", "/0", {0.7f, 0.5f}, {90, 44});
    ui.HealthBar = &uibuild::Panel(canvas, "HealthBar", kTopLeft, {220, 24}, {10, -70}, {0.6f, 0.1f, 0.1f, 0.9f});
    ui.Map = &uibuild::Panel(canvas, "Map", kTopRight, {160, 160}, {-10, -80}, kPanelColour);
    ui.MapPlayer = &uibuild::Panel(*ui.Map, "MapPlayer", kCentre, {12, 12}, {0, 0}, {0.2f, 0.9f, 0.2f, 1.0f});
    Object& pause = uibuild::Button(canvas, "Pause", "II", kTopRight, {60, 60}, {-10, -10});
    uibuild::Bind(pause, ui, "PauseButton");
    ui.Pause = &pause;
    ui.ZoomBtn = &uibuild::Button(canvas, "ZoomBtn", "ZOOM", kBottomRight, {100, 60}, {-10, 150});
    Object& weaponImage = uibuild::Panel(canvas, "WeaponImage", kBottomRight, {120, 60}, {-10, 80});
    refs.weaponImage = &weaponImage.AddComponent<platform::ui::Image>();
    refs.weaponImage->color = {0.1f, 0.1f, 0.1f, 0.85f};
    refs.weaponImage->preserveAspect = true;

    Object& controls = uibuild::Panel(canvas, "PlayerControl");
    ui.PlayerControl = &controls;
    refs.controls = &controls;
    Object& fire = uibuild::Button(controls, "Fire", "FIRE", kBottomRight, {120, 120}, {-150, 20});
    Object& move = uibuild::Panel(controls, "Move", kBottomLeft, {200, 200}, {20, 20}, {1, 1, 1, 0.15f});
    Object& weaponButton = uibuild::Button(controls, "WeaponButton", "GUNS", kBottomRight, {100, 60}, {-290, 20});
    uibuild::Bind(weaponButton, ui, "SelctionPanel");
    Object& medKit = uibuild::Button(controls, "MedKitButton", "+", kBottomLeft, {70, 60}, {240, 20});
    uibuild::Bind(medKit, ui, "ResetHealth");
    ui.ReseThealth = uibuild::Label(medKit, "ReseThealth", "0", {1.0f, 1.0f}, {30, 30}, {0, 0}, 18);
    Object& bombButton = uibuild::Button(controls, "BombButton", "G", kBottomLeft, {70, 60}, {320, 20});
    ui.BombText = uibuild::Label(bombButton, "BombText", "0", {1.0f, 1.0f}, {30, 30}, {0, 0}, 18);
    ui.arracontrols = {&fire, &move, &weaponButton};
    const char* guns[] = {"M4", "MP5", "AK47"};
    for (int i = 0; i < 3; ++i)
        ui.EnemyGun.push_back(&uibuild::Button(controls, std::string(guns[i]) + "Button", guns[i], kBottomRight,
                                               {90, 50}, {-10.0f - 100.0f * float(i), 220}));
    for (const auto& gun : ui.EnemyGun) gun->SetActive(false);

    ui.headshottext = &uibuild::Panel(canvas, "headshottext", {0.5f, 0.7f}, {300, 60}, {0, 0}, {0.6f, 0.0f, 0.0f, 0.8f}, false);
    uibuild::Label(*ui.headshottext, "Label", "HEADSHOT", kCentre, {300, 60});
    ui.hitText = &uibuild::Panel(canvas, "hitText", {0.5f, 0.6f}, {200, 40}, {0, 0}, {0, 0, 0, 0}, false);
    uibuild::Label(*ui.hitText, "Label", "HIT", kCentre, {200, 40});
    ui.ScoreText = &uibuild::Panel(canvas, "ScoreText", {0.5f, 0.55f}, {200, 40}, {0, 0}, {0, 0, 0, 0}, false);
    uibuild::Label(*ui.ScoreText, "Label", "+100", kCentre, {200, 40});
    tracker.CourageImage = &uibuild::Panel(canvas, "CourageImage", {0.5f, 0.8f}, {500, 60}, {0, 0}, kPanelColour, false);
    uibuild::Label(*tracker.CourageImage, "Label", "Enemy reinforcements are coming!", kCentre, {500, 60});
    Object& toFade = uibuild::Panel(canvas, "toFade", {0.5f, 0.8f}, {500, 60}, {0, -70}, kPanelColour, false);
    uibuild::Label(toFade, "Label", "Objective complete", kCentre, {500, 60});
    toFade.AddComponent<ObjectiveBanner>();
    tracker.toFade = &toFade;

    // Briefing (below the panels): the parent panel holds the briefing panel with its OK button, and the
    // typed text beside it, not inside it: OK closes the briefing panel while the text's typing and
    // closing routines run on.
    Object& parentTutorial = uibuild::Panel(canvas, "parenttutorial");
    Object& tutorialPanel = uibuild::Panel(parentTutorial, "tutorialpenel", {0.5f, 0.3f}, {900, 220}, {0, 0}, kPanelColour);
    refs.tutorialText = &uibuild::Panel(parentTutorial, "TutorialText", {0.5f, 0.3f}, {860, 150}, {0, 34});
    auto& briefingText = refs.tutorialText->AddComponent<platform::ui::Text>();
    briefingText.fontSize = 22;
    briefingText.raycastTarget = false;
    refs.okButton = &uibuild::Button(tutorialPanel, "OkButton", "OK", {0.5f, 0.0f}, {140, 50}, {0, 15});
    refs.okButton->SetActive(false);
    refs.tutorialPanel = &tutorialPanel;
    refs.parentTutorial = &parentTutorial;
    ui.TutorialText = refs.tutorialText;
    ui.parenttutorial = &parentTutorial;

    // --- panels ---
    Object& selection = uibuild::Panel(canvas, "selectionPanel", kCentre, {700, 300}, {0, 0}, kPanelColour, false);
    uibuild::Bind(uibuild::Button(selection, "CrossButton", "X", kTopRight, {50, 50}, {-10, -10}), ui, "crossbutton");
    ui.selectionPanel = &selection;

    Object& pausePanel = uibuild::Panel(canvas, "PausePannel", kCentre, {500, 400}, {0, 0}, kPanelColour, false);
    uibuild::Label(pausePanel, "Title", "PAUSED", kTop, {400, 60}, {0, -20}, 32);
    refs.pausePanel = &pausePanel;
    refs.pauseResumeButton = &uibuild::Button(pausePanel, "ResumeButton", "RESUME", kCentre, {260, 60}, {0, 40});
    uibuild::Bind(*refs.pauseResumeButton, ui, "ResumeButton");
    refs.pauseRestartButton = &uibuild::Button(pausePanel, "RestartButton", "RESTART", kCentre, {260, 60}, {0, -40});
    refs.pauseHomeButton = &uibuild::Button(pausePanel, "HomeButton", "HOME", kCentre, {260, 60}, {0, -120});
    ui.PausePannel = &pausePanel;

    Object& complete = uibuild::Panel(canvas, "CompletePannel", kCentre, {600, 460}, {0, 0}, kPanelColour, false);
    uibuild::Label(complete, "Title", "MISSION COMPLETE", kTop, {560, 60}, {0, -20}, 32);
    const char* rows[] = {"Body", "Head", "Mission", "Total"};
    Ref<platform::ui::Text>* targets[] = {&ui.Bodytext, &ui.Headtext, &ui.MissionScore, &ui.TotalLevelScore};
    const char* names[] = {"Bodytext", "Headtext", "MissionScore", "TotalLevelScore"};
    for (int i = 0; i < 4; ++i) {
        uibuild::Label(complete, std::string(rows[i]) + "Caption", rows[i], kCentre, {200, 40}, {-110, 110.0f - 50.0f * float(i)});
        *targets[i] = uibuild::Label(complete, names[i], "0", kCentre, {200, 40}, {110, 110.0f - 50.0f * float(i)});
    }
    uibuild::Label(complete, "Question", "Go on to the next level?", kCentre, {500, 40}, {0, -110});
    uibuild::Bind(uibuild::Button(complete, "NextButton", "NEXT", {0.5f, 0.0f}, {200, 60}, {-120, 30}), ui, "NextLevelButton");
    uibuild::Bind(uibuild::Button(complete, "NoButton", "NO", {0.5f, 0.0f}, {200, 60}, {120, 30}), ui, "ProceedNo");
    ui.CompletePannel = &complete;

    Object& fail = uibuild::Panel(canvas, "FailPannel", kCentre, {600, 360}, {0, 0}, kPanelColour, false);
    uibuild::Label(fail, "Title", "MISSION FAILED", kTop, {560, 60}, {0, -20}, 32);
    uibuild::Bind(uibuild::Button(fail, "RestartButton", "RESTART", {0.5f, 0.0f}, {180, 60}, {-190, 30}), ui, "RestartButton");
    uibuild::Bind(uibuild::Button(fail, "HomeButton", "HOME", {0.5f, 0.0f}, {180, 60}, {0, 30}), ui, "HomeButton");
    refs.failExtendButton = &uibuild::Button(fail, "ExtendButton", "+10 S", {0.5f, 0.0f}, {180, 60}, {190, 30});
    ui.FailPannel = &fail;

    BuildMissionFrame(scene, refs);
}

}  // namespace scenes
