/*
 * Drives one level of a campaign from start to win. OnStart finds the level number, switches the
 * level and the player on and hands over to level_caseScenerio, which places the player and
 * creates the first objective's enemies through InitObjeiveMech. After that deaths drive the flow:
 * a DeathEvent reaches AccountKill, which calls EnemyKilled to count down Enemies, announce waves
 * and move Progress on. The methods share currentLevel, Progress and Enemies, and CurrentObjective
 * turns the first two into the objective in play. Once Progress passes the last objective it is
 * null, and later kills still pay but no longer count.
 */
#include "game/mission/ObjectiveHandler.h"

#include "game/mission/CustomAnalytics.h"
#include "game/mission/HudText.h"
#include "game/mission/MissionEvents.h"
#include "game/mission/UiManager.h"
#include "game/saved/SavedKeys.h"
#include "game/saved/SavedProgress.h"
#include "game/saved/SharedFlags.h"
#include "kit/KitEvents.h"
#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Skybox.h"
#include "platform/scene/Describe.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneEvents.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <array>

using platform::Prefs;

namespace {

bool InDesert() { return Prefs::GetInt(SavedKeys::Desert) == 1; }

// One of the four environments was chosen (the picker stores it as 1): the level is set up on its
// map. A store without a choice keeps the level's own objects and sets nothing up.
bool EnvironmentChosen() {
    // Exactly 1 counts as chosen; another stored value is treated like no choice.
    for (std::string_view key : {SavedKeys::Desert, SavedKeys::City, SavedKeys::Arabic, SavedKeys::Ship})
        if (Prefs::GetInt(key) == 1) return true;
    return false;
}

template <class T>
const T* At(const std::vector<T>& list, int index) {
    // The negative check comes first because the cast would turn -1 into a huge index. The
    // returned pointer points into the list, so it must not be kept across a change of the list.
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return &list[static_cast<std::size_t>(index)];
}

void SetActive(const platform::Ref<platform::Object>& object, bool active) {
    // An unassigned reference is skipped, so optional scene objects such as toFade or CourageImage
    // may be left empty.
    if (object) object->SetActive(active);
}

}  // namespace

platform::Ref<ObjectiveHandler> ObjectiveHandler::instance;

BL_DEFINE_COMPONENT(ObjectiveHandler, platform::Component)

void ObjectiveHandler::Describe(platform::Describer<ObjectiveHandler>& d) {
    d.Field("AllObjectives", &ObjectiveHandler::AllObjectives);
    d.Field("toFade", &ObjectiveHandler::toFade);
    d.Field("currentLevel", &ObjectiveHandler::currentLevel);
    d.Field("Started", &ObjectiveHandler::Started);
    d.Field("Progress", &ObjectiveHandler::Progress);
    d.Field("Enemies", &ObjectiveHandler::Enemies);
    d.Field("Player", &ObjectiveHandler::Player);
    d.Field("PlayerSpawnPiont2", &ObjectiveHandler::PlayerSpawnPiont2);
    d.Field("GlobalEnemyKillCount", &ObjectiveHandler::GlobalEnemyKillCount);
    d.Field("TotalKillCount", &ObjectiveHandler::TotalKillCount);
    d.Field("ForLevels", &ObjectiveHandler::ForLevels);
    d.Field("fading", &ObjectiveHandler::fading);
    d.Field("fadeIn", &ObjectiveHandler::fadeIn);
    d.Field("fadeOut", &ObjectiveHandler::fadeOut);
    d.Field("npcParent", &ObjectiveHandler::npcParent);
    d.Field("CourageImage", &ObjectiveHandler::CourageImage);
    d.Field("Env1", &ObjectiveHandler::Env1);
    d.Field("Env2", &ObjectiveHandler::Env2);
    d.Field("Env3", &ObjectiveHandler::Env3);
    d.Field("Env4", &ObjectiveHandler::Env4);
    d.Field("Once", &ObjectiveHandler::Once);
    d.Field("OnceMore", &ObjectiveHandler::OnceMore);
    d.Field("currentSkybox", &ObjectiveHandler::currentSkybox);
    d.Field("otherskybox", &ObjectiveHandler::otherskybox);
    d.Op("level_caseScenerio", &ObjectiveHandler::level_caseScenerio);
    d.Op("InitObjeiveMech", &ObjectiveHandler::InitObjeiveMech);
    d.Op("Play", &ObjectiveHandler::Play);
    // EnemyKilled passes this name, InitObjeiveMechThird and CourageImageFalse to Invoke as
    // strings, so the names here and the strings there must stay the same.
    d.Op("InitObjeiveMechsecond", &ObjectiveHandler::InitObjeiveMechsecond);
    d.Op("FunctionCall", &ObjectiveHandler::FunctionCall);
    d.Op("InitObjeiveMechThird", &ObjectiveHandler::InitObjeiveMechThird);
    d.Op("FunctionCallNew", &ObjectiveHandler::FunctionCallNew);
    d.Op("CourageImageFalse", &ObjectiveHandler::CourageImageFalse);
    d.Op("EnemyKilled", &ObjectiveHandler::EnemyKilled);
    d.Op("Progressed", &ObjectiveHandler::Progressed);
    d.Op("OutOfViewProcess", &ObjectiveHandler::OutOfViewProcess);
    d.Op("skyboxOn", &ObjectiveHandler::skyboxOn);
}

const char* ObjectiveHandler::CampaignStartName(int index) {
    static constexpr std::array<const char*, 4> names{
        "GamePlay_1stMissoin", "GamePlay_2ndMissoin", "GamePlay_3rdMissoin", "GamePlay_4rthMissoin"};
    // An index outside 0..3 takes the nearest name: -1 gives the first, 9 the last.
    return names[static_cast<std::size_t>(std::clamp(index, 0, 3))];
}

void ObjectiveHandler::OnCreate() {
    GlobalEnemyKillCount = 0;
    // The tracker created last becomes the instance. The death handler compares against it, so
    // with two trackers present a death is accounted once, by the current one.
    instance = this;
    platform::SceneEvents::Subscribe<DeathEvent>(*this, [this](const DeathEvent& death) {
        // The player's own death and a death without a victim are neither counted nor paid.
        if (!death.victimIsPlayer && death.victim && instance.get() == this) AccountKill(*death.victim);
    });
}

void ObjectiveHandler::AccountKill(const platform::Object& body) {
    Prefs::Batch kill; // the kill key, the counters and the pay land together
    const std::string killKey = SavedProgress::KillKey(body.name);
    if (killKey.empty())
        platform::Log::Warning("kill of '" + body.name + "' has no kill key (name too short)");
    else
        SavedProgress::SetMarker(killKey);
    // Returns early outside a Kill objective; the reward below is a separate step and is paid all
    // the same.
    EnemyKilled();
    SavedProgress::AddToInt(SavedKeys::TotalEarning, kKillReward);
}

void ObjectiveHandler::OnStart() {
    SharedFlags::isBackToMainMenu = true;
    Started = false;
    // Each flagged campaign overwrites currentLevel, so with several flags set the highest index
    // wins. With none set, currentLevel keeps the value it had and no start event is logged.
    for (int campaign = 0; campaign < SavedProgress::kCampaignCount; ++campaign) {
        if (!SharedFlags::CampaignFlag(campaign)) continue;
        currentLevel = Prefs::GetInt(SavedProgress::KeysOfCampaign(campaign).level);
        CustomAnalytics::logLevelStarted(CampaignStartName(campaign), std::to_string(currentLevel));
    }
    if (Level* level = CurrentLevel()) {
        SetActive(level->Levelobj, true);
    } else {
        platform::Log::Error("ObjectiveHandler: no entry in AllObjectives for level " + std::to_string(currentLevel));
    }
    SetActive(Player, true);
    level_caseScenerio();
}

Level* ObjectiveHandler::CurrentLevel() {
    // A null result means the level number has no description; callers test for it before they
    // touch level data.
    if (currentLevel < 0 || static_cast<std::size_t>(currentLevel) >= AllObjectives.size()) return nullptr;
    return &AllObjectives[static_cast<std::size_t>(currentLevel)];
}

Objective* ObjectiveHandler::CurrentObjective() {
    Level* level = CurrentLevel();
    if (!level || Progress < 0 || static_cast<std::size_t>(Progress) >= level->All.size()) return nullptr;
    return &level->All[static_cast<std::size_t>(Progress)];
}

// Sets the level up only where ForLevels[currentLevel] equals currentLevel. An entry of 6 at index
// 5 leaves level 5 with its objects and player switched on, but with no start position, enemies or
// HUD numbers.
void ObjectiveHandler::level_caseScenerio() {
    const int* forLevel = At(ForLevels, currentLevel);
    if (!forLevel || *forLevel != currentLevel) return;
    if (EnvironmentChosen()) {
        const platform::Ref<platform::Object>* spawn = At(PlayerSpawnPiont2, currentLevel);
        if (spawn && *spawn && Player) {
            Player->transform().SetPosition((*spawn)->transform().position());
            Player->transform().SetRotation((*spawn)->transform().rotation());
        } else {
            // Only the placement is given up here; the objective below is still set up with the
            // player where it stands.
            platform::Log::Error("ObjectiveHandler: no start point for level " + std::to_string(currentLevel));
        }
    }
    InitObjeiveMech();
}

void ObjectiveHandler::InitObjeiveMech() {
    if (!EnvironmentChosen()) return;
    // The map parts are the desert's sections; the other maps are whole.
    if (InDesert()) {
        const Level* level = CurrentLevel();
        const int part = level ? level->mapPart : 0;
        const platform::Ref<platform::Object>* parts[] = {&Env1, &Env2, &Env3, &Env4};
        // mapPart counts from 1, so part 3 switches on Env3 at parts[2]. A value outside 1..4,
        // such as 0, leaves the four parts as they are.
        if (part >= 1 && part <= 4) SetActive(*parts[part - 1], true);
    }

    Objective* objective = CurrentObjective();
    const int* target = At(TotalKillCount, currentLevel);
    if (!target) platform::Log::Error("ObjectiveHandler: no kill target for level " + std::to_string(currentLevel));
    // A Kill objective takes its target before the HUD is written, so a target of 3 shows "/3".
    // Another kind shows the old Enemies, "/0" on a fresh level, and takes the target only after
    // the HUD step.
    if (objective && objective->type == ObjectiveTypes::Kill && target) Enemies = *target;
    if (UiManager* ui = UiManager::instance.get()) {
        std::string target = "/";  // appended, not "/" + text: GCC 12 warns falsely on the latter
        target += std::to_string(Enemies);
        HudText::Show(ui->TotalKill, target);
        HudText::Show(ui->Kill, std::to_string(GlobalEnemyKillCount));
    }
    if (target) Enemies = *target;
    SpawnCurrentObjective(&AssociatedObject::SpawnPoint);
}

// The caller picks the spawn point by member pointer, so the first group and both waves copy the
// same objects at different places. The objective is looked up at the time of the call: a delayed
// wave uses whatever Progress points to by then.
void ObjectiveHandler::SpawnCurrentObjective(platform::Ref<platform::Object> AssociatedObject::*spawnPoint) {
    Objective* objective = CurrentObjective();
    if (!objective) return;
    for (const AssociatedObject& entry : objective->AsociatedObjects) {
        const platform::Ref<platform::Object>& at = entry.*spawnPoint;
        if (!entry.AObject || !at) {
            platform::Log::Error("ObjectiveHandler: objective object or spawn point missing in level " +
                                 std::to_string(currentLevel));
            // One incomplete entry costs only its own copy; the rest of the list is still created.
            continue;
        }
        platform::Instantiate(*entry.AObject, at->transform().position(), at->transform().rotation());
    }
}

void ObjectiveHandler::InitObjeiveMechsecond() {
    if (!EnvironmentChosen()) return;
    // Clearing the latch lets a later wave of this routine be announced. The environment check
    // stands before it, so with no environment chosen the latch stays set.
    Once = false;
    SpawnCurrentObjective(&AssociatedObject::Spawnpoint1);
}

void ObjectiveHandler::InitObjeiveMechThird() {
    if (!EnvironmentChosen()) return;
    OnceMore = false;
    SpawnCurrentObjective(&AssociatedObject::Spawnpoint2);
}

void ObjectiveHandler::CourageImageFalse() { SetActive(CourageImage, false); }

void ObjectiveHandler::EnemyKilled() {
    Objective* objective = CurrentObjective();
    if (!objective || objective->type != ObjectiveTypes::Kill) return;

    if (UiManager* ui = UiManager::instance.get()) {
        if (SharedFlags::HeadMark())
            ui->HeadShotScore();
        else
            ui->BodyShotScore();
    }
    // Counts run in opposite directions from here: killlevelwise and GlobalEnemyKillCount go up,
    // Enemies goes down to the win. Waves do not raise Enemies, so the level's target has to
    // include them, for example 15 for a first group and two waves of 5.
    ++UiManager::killlevelwise;
    const int k = ++GlobalEnemyKillCount;
    --Enemies;

    // The level's waves come from the level data; a wave is announced once per clear latch.
    if (const Level* level = CurrentLevel())
        for (const Reinforcement& wave : level->reinforcements) {
            const bool second = wave.wave == 2;
            // A reference, so setting latch below changes the member itself. A wave number other
            // than 2 uses the first routine and its latch.
            bool& latch = second ? OnceMore : Once;
            // The kill number must match exactly. A wave whose latch is still set at that kill is
            // passed over and not made up later.
            if (k != wave.kill || latch) continue;
            // Ends any slow motion when the wave is announced.
            platform::Time::SetTimeScale(1.0f);
            SetActive(CourageImage, true);
            Invoke(second ? "InitObjeiveMechThird" : "InitObjeiveMechsecond", 0.5f);
            Invoke("CourageImageFalse", 3.0f);
            latch = true;
        }

    SavedProgress::AddToInt(SavedKeys::GlobalKill, 1);
    if (UiManager* ui = UiManager::instance.get()) HudText::Show(ui->Kill, std::to_string(k));
    // Stores what is left, after the decrement: 2 after two kills of a target of 4.
    Prefs::SetInt(SavedKeys::currentlevelobjkill, Enemies);

    // The objective is done with its last kill; the level with its last objective.
    const bool levelDone = Enemies <= 0 && !Advance();
    if (levelDone)
        if (UiManager* ui = UiManager::instance.get()) ui->SuccessPannel();
}

bool ObjectiveHandler::Advance() {
    // Progress moves even when nothing follows. With two objectives it goes 0 to 1 and returns
    // true, then 1 to 2 and returns false; left at 2, it makes CurrentObjective null.
    ++Progress;
    Level* level = CurrentLevel();
    if (!level || static_cast<std::size_t>(Progress) >= level->All.size()) return false;
    SetActive(toFade, true);
    fading = true;
    fadeIn = true;
    fadeOut = false;
    return true;
}

// Moves on without a kill, for objectives that are not won by killing; Enemies stays unchanged.
void ObjectiveHandler::Progressed() { Advance(); }

void ObjectiveHandler::OutOfViewProcess() {
    Objective* objective = CurrentObjective();
    if (!objective) return;
    // All switching off happens before any switching on, so a DisableOnNext object that was active
    // goes through disable and then enable. An active object without that flag sees no change.
    for (const AssociatedObject& entry : objective->AsociatedObjects)
        if (entry.DisableOnNext) SetActive(entry.AObject, false);
    for (const AssociatedObject& entry : objective->AsociatedObjects) SetActive(entry.AObject, true);
    if (objective->type != ObjectiveTypes::Kill) return;
    // The number of listed objects replaces the level's target here, so a Kill objective with two
    // objects needs two kills.
    Enemies = static_cast<int>(objective->AsociatedObjects.size());
    if (UiManager* ui = UiManager::instance.get()) {
        HudText::Show(ui->TotalKill, std::to_string(Enemies));
        HudText::Show(ui->Kill, std::to_string(Enemies));
    }
}

void ObjectiveHandler::skyboxOn(int sky) {
    platform::Log::Debug("sky" + std::to_string(sky));
    const std::shared_ptr<platform::Skybox>* chosen = At(otherskybox, sky);
    // A bad index or an empty entry keeps both the present sky and currentSkybox.
    if (!chosen || !*chosen) {
        platform::Log::Error("ObjectiveHandler: no skybox " + std::to_string(sky));
        return;
    }
    platform::RenderSettings::Active().skybox = *chosen;
    currentSkybox = (*chosen)->name;
}
