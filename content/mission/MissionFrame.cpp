#include "content/mission/MissionFrame.h"

#include "content/prefabs/HelicopterPrefab.h"
#include "content/prefabs/Prefabs.h"
#include "game/mission/GameController.h"
#include "game/mission/MGameManagerFields.h"
#include "game/mission/MissionHandler.h"
#include "game/mission/MissionIntro.h"
#include "game/mission/MissionOutro.h"
#include "game/mission/PauseControl.h"
#include "game/mission/PauseDialog.h"
#include "game/mission/TimeController.h"
#include "game/mission/TimeExtensionOffer.h"
#include "game/mission/Typing.h"
#include "game/mission/TypingStyle.h"
#include "game/mission/UiManager.h"
#include "platform/anim/AnimationController.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiFactory.h"

#include <glm/vec3.hpp>

#include <vector>

using platform::Object;
using platform::Ref;
using platform::Scene;
namespace ui = platform::ui;

namespace {

// The levels played so far bring all their enemies with their data, so the mission adds none;
// missions with a saved run (bomb sites) list theirs here.
const std::vector<MissionEnemySpawn>& MissionEnemySpawns() {
    static const std::vector<MissionEnemySpawn> spawns;
    return spawns;
}

UiManager* FindUiManager(Scene& scene) {
    UiManager* found = nullptr;
    scene.ForEachObject([&](Object& o) {
        if (!found) found = o.GetComponent<UiManager>();
    });
    return found;
}

// Binds a button's click to a described operation; a missing button is a scene-builder error.
void Bind(const Ref<Object>& button, platform::Component& target, const char* operation, const char* what) {
    ui::Button* b = button ? button->GetComponent<ui::Button>() : nullptr;
    if (!b) {
        platform::Log::Error(std::string("Mission frame: no ") + what + " button to bind");
        return;
    }
    b->onClick.AddBinding(target, operation);
}

void BindSetActive(const Ref<Object>& button, const Ref<Object>& target, bool active) {
    ui::Button* b = button ? button->GetComponent<ui::Button>() : nullptr;
    if (!b || !target) return;
    ui::OpBinding binding;
    binding.object = target;
    binding.operation = "SetActive";
    binding.args = {platform::Value(active)};
    b->onClick.bindings.push_back(std::move(binding));
}

platform::AudioSource& AddSound(Object& o, const char* clip, bool loop) {
    auto& source = o.AddComponent<platform::AudioSource>();
    source.SetClipName(clip);
    source.loop = loop;
    source.playOnAwake = false;
    return source;
}

// The dialog starts closed and collapsed sideways; the typewriter pops it open when enabled.
Typing& BuildMessageDialog(Object& canvas) {
    ui::Image& back = ui::UiFactory::CreateImage(canvas, MissionFrameNames::MessageDialog,
                                                 {{0.5f, 1.0f}, {720.0f, 70.0f}, {0.0f, -110.0f}}, {},
                                                 {0.0f, 0.0f, 0.0f, 0.65f});
    Object& dialog = back.object();
    ui::Text& text = ui::UiFactory::CreateText(dialog, "Text", {{0.5f, 0.5f}, {700.0f, 60.0f}}, "", 26);
    text.raycastTarget = false;
    back.raycastTarget = false;
    auto& typing = dialog.AddComponent<Typing>();
    typing.textComp = &text;
    typing.audioSource = &AddSound(dialog, "DialogPop", false);
    dialog.transform().SetLocalScale({0.0f, 1.0f, 1.0f});
    dialog.SetActive(false);
    return typing;
}

MissionHandler& BuildSpawner(Scene& scene, const MissionRefs& refs,
                             const std::vector<MissionEnemySpawn>& spawns) {
    Object& spawnerObject = scene.CreateObject(MissionFrameNames::Spawner);
    auto& spawner = spawnerObject.AddComponent<MissionHandler>();
    spawner.npcParent = refs.npcParent;
    if (spawns.empty()) return spawner;
    // Templates never run: they sit under an inactive holder, each active itself so its copies are.
    Object& templates = scene.CreateObject(MissionFrameNames::EnemyTemplates);
    templates.SetActive(false);
    for (const MissionEnemySpawn& g : spawns) {
        // A copy of the soldier prefab renamed: the template's name is the guard's kill key.
        Object& guard = platform::Instantiate(prefabs::EnemySoldier(), &templates);
        guard.name = g.name;
        Object& point = scene.CreateObject(g.name + "Spawn", &spawnerObject);
        point.transform().SetPosition(g.position);
        point.transform().SetEulerAngles({0.0f, g.yawDegrees, 0.0f});
        spawner.enemies.emplace_back(&guard);
        spawner.spawnPoints.emplace_back(&point);
    }
    return spawner;
}

// The skip button sits on the intro's own canvas, so it goes with the intro when the mission starts.
Object& BuildIntro(Scene& scene) {
    Object& intro = scene.CreateObject(MissionFrameNames::Intro);
    auto& component = intro.AddComponent<MissionIntro>();
    Object& introCanvas = scene.CreateObject(MissionFrameNames::IntroCanvas, &intro);
    introCanvas.AddComponent<ui::Canvas>().sortingOrder = 10;  // over the HUD
    ui::Button& skip = ui::UiFactory::CreateButton(introCanvas, MissionFrameNames::SkipButton,
                                                   {{1.0f, 0.0f}, {180.0f, 56.0f}, {-30.0f, 30.0f}}, "Skip");
    skip.onClick.AddBinding(component, "ActivateMission");
    skip.object().SetActive(false);
    component.skipButton = &skip.object();
    return intro;
}

// The outro is laid out around its escape pad at its own origin: the helicopter waits just short of
// the pad, its camera stands off it, low, and follows it up. Until a level places it on its escape
// point (PlaceOutro) it stands on the desert's helipad.
MissionOutro& BuildOutro(Scene& scene) {
    Object& outro = scene.CreateObject(MissionFrameNames::Outro);
    outro.transform().SetPosition({0.0f, 0.0f, 46.0f});
    Object& heli = platform::Instantiate(prefabs::Helicopter(), &outro);
    heli.name = "Helicopter";
    heli.transform().SetLocalPosition({0.0f, 0.07f, -6.0f});
    heli.transform().SetLocalEulerAngles({0.0f, 200.0f, 0.0f});
    Object& cam = scene.CreateObject("HeliCam", &outro);
    cam.transform().SetLocalPosition({16.0f, 2.5f, -24.0f});
    auto& camera = cam.AddComponent<platform::Camera>();
    camera.fieldOfView = 50.0f;
    camera.nearClipPlane = 0.3f;
    camera.farClipPlane = 900.0f;
    camera.depth = 2.0f;  // over the level's other views while the outro plays
    auto& component = outro.AddComponent<MissionOutro>();
    component.rotor = heli.FindChild("Airframe/Rotor");
    component.backRotor = heli.FindChild("Airframe/BackRotor");
    component.heliCam = &cam;
    component.anim = heli.GetComponent<platform::AnimationController>();
    // The escape point switches it on when the mission is finished; the flight (and the way back
    // to the menu) starts with it.
    component.flyOnShow = true;
    outro.SetActive(false);
    return component;
}

} // namespace

void PlaceOutro(Object& outro, glm::vec3 pad, float yawDegrees) {
    outro.transform().SetPosition(pad);
    outro.transform().SetEulerAngles({0.0f, yawDegrees, 0.0f});
}

void BuildMissionFrame(Scene& scene, const MissionRefs& refs) {
    BuildMissionFrame(scene, refs, MissionEnemySpawns());
}

void BuildMissionFrame(Scene& scene, const MissionRefs& refs, const std::vector<MissionEnemySpawn>& enemies) {
    // The game ships no audio files: its sounds are made once, on the first build that needs them.
    if (!platform::SoundBank::Find("DialogPop")) platform::SoundBank::AddSynthesised();
    Object* canvas = refs.canvas.get();
    if (!canvas) platform::Log::Error("Mission frame: no canvas; the message dialog is left out");

    // First among the roots: its first run creates the enemies before the briefing freezes every NPC.
    MissionHandler& spawner = BuildSpawner(scene, refs, enemies);
    spawner.object().SetSiblingIndex(0);

    Object& intro = BuildIntro(scene);
    MissionOutro& outro = BuildOutro(scene);
    outro.hudCanvases = {refs.canvas, refs.playerHud};

    Object& controllerObject = scene.CreateObject(MissionFrameNames::Controller);
    auto& controller = controllerObject.AddComponent<GameController>();
    controllerObject.AddComponent<MGameManagerFields>();
    controller.mainCamera = refs.mainCamera;
    controller.controls = refs.controls;
    controller.missionsIntros = {&intro};
    controller.weaponImage = refs.weaponImage;
    controller.alarmAudioSource = &AddSound(controllerObject, "AlarmSiren", true);
    if (canvas) {
        Typing& typing = BuildMessageDialog(*canvas);
        outro.hudKept = &typing.object();
        const platform::TypeInfo& t = GameController::StaticType();
        t.FindField("messageDialog")->set(controller, platform::Value(Ref<Object>(&typing.object())));
        t.FindField("typingText")->set(controller, platform::Value(Ref<platform::Component>(&typing)));
    }

    if (Object* bar = refs.timerBar.get()) {
        auto& timer = bar->AddComponent<TimeController>();
        timer.timecounterText = refs.timerText;
        timer.TimeUptext = refs.timeUpText;
        timer.timeToCompleteLevels = refs.timeToCompleteLevels;
        if (timer.timeToCompleteLevels.size() != 10)
            platform::Log::Error("Mission frame: timeToCompleteLevels has " +
                                 std::to_string(timer.timeToCompleteLevels.size()) + " entries, not 10");
        // Ten more seconds from the failure panel: close it and play on.
        Bind(refs.failExtendButton, timer, "starton_failtime", "time extension");
        if (UiManager* uiManager = FindUiManager(scene)) {
            BindSetActive(refs.failExtendButton, uiManager->FailPannel, false);
            BindSetActive(refs.failExtendButton, uiManager->PlayerControl, true);
            Bind(refs.failExtendButton, *uiManager, "crossbutton", "time extension");
            if (Object* failPanel = uiManager->FailPannel.get())
                failPanel->AddComponent<TimeExtensionOffer>().button = refs.failExtendButton;
        }
    } else {
        platform::Log::Error("Mission frame: no timer bar; the level runs without a time limit");
    }

    if (Object* panel = refs.pausePanel.get()) {
        auto& pause = panel->AddComponent<PauseDialog>();
        pause.control = refs.controls;
        Bind(refs.pauseResumeButton, pause, "ResumeGame", "resume");
        // Resuming gives back what the HUD's pause button took away: the controls and the mini-map.
        if (UiManager* uiManager = FindUiManager(scene)) {
            BindSetActive(refs.pauseResumeButton, uiManager->PlayerControl, true);
            BindSetActive(refs.pauseResumeButton, uiManager->Map, true);
            BindSetActive(refs.pauseResumeButton, uiManager->MapPlayer, true);
        }
        if (UiManager* uiManager = FindUiManager(scene))
            uiManager->object().AddComponent<PauseControl>().resumeButton = refs.pauseResumeButton;
        Bind(refs.pauseRestartButton, pause, "RestartGame", "restart");
        Bind(refs.pauseHomeButton, pause, "Home", "home");
    } else {
        platform::Log::Error("Mission frame: no pause panel");
    }

    if (Object* text = refs.tutorialText.get()) {
        auto& briefing = text->AddComponent<TypingStyle>();
        briefing.tutorialpenel = refs.tutorialPanel;
        briefing.okbtn = refs.okButton;
        briefing.parenttutorial = refs.parentTutorial;
        AddSound(*text, "TypingClick", false);
        Bind(refs.okButton, briefing, "OkBtn", "briefing OK");
    } else {
        platform::Log::Error("Mission frame: no briefing text object");
    }
}
