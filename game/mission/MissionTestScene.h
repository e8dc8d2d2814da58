/*
 * Builds a complete mission scene in code and drives it frame by frame. Constructing
 * MissionFixture resets the engine and the shared state; a test may then change Shape() or stored
 * keys, and Load picks environment, campaign and level, loads the scene through BuildMission and
 * runs one frame. BuildMission reads Shape() during the load, so later changes affect only the
 * next load. Afterwards Frames and Seconds advance the game, KillEnemies plays the shots, and Ui,
 * Objectives and Events give access to the results.
 */
#pragma once
// A small mission scene for the mission components' tests: an objectives tracker with a few
// levels of Kill objectives, a HUD with its texts and panels, a player, enemy templates and spawn
// points. Each level's map part and reinforcement waves are the shipped ones, read from the level
// data file. Header-only; used by tests alone.
#include "game/frontend/LevelSelection.h"
#include "game/mission/ObjectiveHandler.h"
#include "game/mission/UiManager.h"
#include "kit/weapons/Firearm.h"
#include "kit/characters/HealthComponent.h"
#include "kit/player/PlayerAvatar.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/data/Json.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TestComponents.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace missiontest {

using platform::Object;
using platform::Ref;

constexpr float kFrame = 1.0f / 30.0f;
// Levels are numbered 0 to 60. Every list kept per level gets this many entries, and shipped
// levels with a higher number are skipped.
constexpr int kLevels = 61;

// What a test can change before the scene is built.
struct SceneShape {
    int enemiesPerObjective = 3;
    int objectivesPerLevel = 1;
    // Applies to the first objective of each level only; further ones are Kill objectives.
    ObjectiveTypes firstType = ObjectiveTypes::Kill;
    std::function<int(int level)> forLevel = [](int level) { return level; };
    // When empty, BuildMission uses objectivesPerLevel * enemiesPerObjective, so the defaults give
    // 1 * 3 = 3 kills.
    std::function<int(int level)> killTarget;  // default: objectives * enemies, plus waves
};

// Detached templates live for the test process, like prefabs.
inline const Object& EnemyTemplate() {
    // Each objective entry of each level refers to this one object. It belongs to no scene, so a
    // scene load does not destroy it and the references stay good.
    static std::unique_ptr<Object> enemy = [] {
        auto o = Object::CreateDetached("Enemy");
        // missioncharacters::LivingEnemies looks for this tag, so enemies copied from the template
        // need it to be found there.
        o->tag = "NPC";
        o->AddComponent<HealthComponent>().hitPoints = 100.0f;
        return o;
    }();
    return *enemy;
}

// The map part and reinforcement waves of each level in the shipped level data.
struct ShippedLevel {
    int mapPart = 0;
    std::vector<Reinforcement> reinforcements;
};
inline const std::vector<ShippedLevel>& ShippedLevels() {
    // Read once per process, on first use; a failed read is kept as well and not tried again.
    static const std::vector<ShippedLevel> levels = [] {
        // Sized in advance, so a level absent from the data, or a file that cannot be parsed,
        // still has an entry with map part 0 and no waves. BuildMission can therefore index it
        // without a check.
        std::vector<ShippedLevel> out(kLevels);
        std::ifstream in(BLACKLINE_LEVEL_DATA_FILE);
        std::stringstream text;
        text << in.rdbuf();
        const platform::JsonParse parsed = platform::ParseJson(text.str());
        if (!parsed.value) {
            platform::Log::Error(std::string("mission tests: cannot read ") + BLACKLINE_LEVEL_DATA_FILE);
            return out;
        }
        const platform::JsonValue& list = (*parsed.value)["levels"];
        for (std::size_t i = 0; i < list.size(); ++i) {
            const platform::JsonValue& level = list[i];
            // The entry's own level number picks the slot, not its position in the list. A
            // negative number becomes a huge unsigned value and is dropped by the range check
            // below.
            const auto index = static_cast<std::size_t>(level["level"].AsInteger());
            if (index >= out.size()) continue;
            // If a level number appears twice, the later map part replaces the earlier one, while
            // the waves of both are kept in file order.
            out[index].mapPart = static_cast<int>(level["mapPart"].AsInteger());
            const platform::JsonValue& waves = level["reinforcements"];
            for (std::size_t w = 0; w < waves.size(); ++w)
                out[index].reinforcements.push_back(
                    {static_cast<int>(waves[w]["kill"].AsInteger()), static_cast<int>(waves[w]["wave"].AsInteger())});
        }
        return out;
    }();
    return levels;
}

inline Ref<platform::ui::Text> AddText(Object& parent, const std::string& name, const std::string& text = "") {
    Object& o = parent.CreateChild(name);
    auto& t = o.AddComponent<platform::ui::Text>();
    t.text = text;
    return &t;
}

// Serves for any plain object with a starting state, including the desert map parts and the level
// objects, not just HUD panels.
inline Ref<Object> AddPanel(Object& parent, const std::string& name, bool active) {
    Object& o = parent.CreateChild(name);
    o.SetActive(active);
    return &o;
}

// A scene builder receives nothing but the scene, so the test's settings reach BuildMission
// through this shared value.
inline SceneShape& Shape() {
    static SceneShape shape;
    return shape;
}

inline void BuildMission(platform::Scene& scene) {
    const SceneShape& shape = Shape();
    Object& canvas = scene.CreateObject("Canvas");
    Object& uiObject = canvas.CreateChild("UiManager");
    UiManager& ui = uiObject.AddComponent<UiManager>();
    // These two labels start with a text, so a test can tell one that was rewritten from one that
    // was never touched.
    ui.Kill = AddText(canvas, "Kill", "k");
    ui.TotalKill = AddText(canvas, "TotalKill", "t");
    ui.Bodytext = AddText(canvas, "Bodytext");
    ui.Headtext = AddText(canvas, "Headtext");
    ui.MissionScore = AddText(canvas, "MissionScore");
    ui.TotalLevelScore = AddText(canvas, "TotalLevelScore");
    ui.ReseThealth = AddText(canvas, "ReseThealth");
    ui.BombText = AddText(canvas, "BombText");
    ui.CompletePannel = AddPanel(canvas, "CompletePannel", false);
    ui.FailPannel = AddPanel(canvas, "FailPannel", false);
    ui.PausePannel = AddPanel(canvas, "PausePannel", false);
    ui.PlayerControl = AddPanel(canvas, "PlayerControl", true);
    ui.selectionPanel = AddPanel(canvas, "selectionPanel", false);
    ui.Map = AddPanel(canvas, "Map", true);
    ui.MapPlayer = AddPanel(canvas, "MapPlayer", true);
    ui.hitText = AddPanel(canvas, "hitText", true);
    ui.ScoreText = AddPanel(canvas, "ScoreText", true);
    ui.parenttutorial = AddPanel(canvas, "parenttutorial", false);
    ui.arracontrols = {AddPanel(canvas, "Fire", true), AddPanel(canvas, "Move", true)};
    for (const char* gun : {"M4Button", "MP5Button", "AK47Button"}) ui.EnemyGun.push_back(AddPanel(canvas, gun, false));
    for (int i = 0; i < kLevels; ++i) ui.Messages.push_back("Briefing of level " + std::to_string(i));

    Object& player = scene.CreateObject("Player");
    player.tag = "Player";
    player.AddComponent<PlayerAvatar>();
    player.SetActive(false);
    ui.Player = &player;
    Object& grenade = player.CreateChild("myGerNde");
    // Starting at zero means that any grenades found later were handed out by the mission.
    grenade.AddComponent<Firearm>().ammo = 0;
    ui.myGerNde = &grenade;

    Object& npcs = scene.CreateObject("NPCs");
    Object& tracker = scene.CreateObject("ObjectiveHandler");
    ObjectiveHandler& objectives = tracker.AddComponent<ObjectiveHandler>();
    objectives.Player = &player;
    objectives.npcParent = &npcs;
    objectives.toFade = AddPanel(canvas, "toFade", false);
    objectives.CourageImage = AddPanel(canvas, "CourageImage", false);
    Object& desert = scene.CreateObject("Desert");
    // All four map parts start hidden, so one that is active after a load was switched on by the
    // mission.
    objectives.Env1 = AddPanel(desert, "Env1", false);
    objectives.Env2 = AddPanel(desert, "Env2", false);
    objectives.Env3 = AddPanel(desert, "Env3", false);
    objectives.Env4 = AddPanel(desert, "Env4", false);
    Object& levels = scene.CreateObject("Levels");
    Object& points = scene.CreateObject("SpawnPoints");
    // Each pass adds exactly one entry to AllObjectives, ForLevels, TotalKillCount and
    // PlayerSpawnPiont2, so the same index means the same level in all four. Skipping a level
    // would shift the lists against each other.
    for (int l = 0; l < kLevels; ++l) {
        Level level;
        level.Levelobj = AddPanel(levels, "Level" + std::to_string(l), false);
        level.mapPart = ShippedLevels()[static_cast<std::size_t>(l)].mapPart;
        level.reinforcements = ShippedLevels()[static_cast<std::size_t>(l)].reinforcements;
        for (int o = 0; o < shape.objectivesPerLevel; ++o) {
            Objective objective;
            objective.type = o == 0 ? shape.firstType : ObjectiveTypes::Kill;
            for (int e = 0; e < shape.enemiesPerObjective; ++e) {
                AssociatedObject entry;
                entry.AObject = &EnemyTemplate();
                // The position tells enemy and stage apart: x is the enemy's number and z is 10 at
                // the start, 20 for wave 1 and 30 for wave 2, so enemy 2 in wave 1 stands at (2,
                // 0, 20). The objectives of one level repeat these names and places.
                auto point = [&](const char* kind, float z) {
                    Object& p = points.CreateChild("L" + std::to_string(l) + kind + std::to_string(e));
                    p.transform().SetPosition({float(e), 0.0f, z});
                    return Ref<Object>(&p);
                };
                entry.SpawnPoint = point("start", 10.0f);
                entry.Spawnpoint1 = point("wave1", 20.0f);
                entry.Spawnpoint2 = point("wave2", 30.0f);
                objective.AsociatedObjects.push_back(entry);
            }
            level.All.push_back(objective);
        }
        // Stores a copy, so the level has to be filled in completely before this line.
        objectives.AllObjectives.push_back(level);
        objectives.ForLevels.push_back(shape.forLevel(l));
        objectives.TotalKillCount.push_back(shape.killTarget ? shape.killTarget(l)
                                                            : shape.objectivesPerLevel * shape.enemiesPerObjective);
        Object& start = points.CreateChild("PlayerStart" + std::to_string(l));
        // Level 7 starts the player at x = 107, which identifies the level and lies well away from
        // the default enemy points at x 0 to 2.
        start.transform().SetPosition({100.0f + float(l), 0.0f, 0.0f});
        objectives.PlayerSpawnPiont2.push_back(&start);
    }
}

inline void BuildMenu(platform::Scene& scene) { scene.CreateObject("Menu"); }

// Fresh engine, store and statics; the test then sets keys and calls Load().
struct MissionFixture {
    // As the first member it is constructed before the constructor's body runs and destroyed after
    // the destructor's body, so the engine reset encloses all other set-up and clean-up.
    platform::testing::EngineFixtureReset reset;
    std::size_t eventsBefore = 0;

    MissionFixture() {
        platform::Prefs::Close();
        platform::Time::SetTimeScale(1.0f);
        platform::Random::Seed(7);
        // Restores the default shape, so a test must make its changes after creating the fixture
        // and before Load.
        Shape() = SceneShape{};
        LevelSelection::Mission = LevelSelection::Mission1 = LevelSelection::Mission2 = LevelSelection::Mission3 = false;
        UiManager::nextclick = false;
        // The order matters, since Load asks for index 2. The two menu entries hold one object
        // each, and a return to the menu shows in the name given by Scene().
        platform::Engine::Get().SetBuildList({{"First", BuildMenu}, {"MainMenu", BuildMenu}, {"Mission1", BuildMission}});
        // The event list covers the whole run of the process; remembering its length lets Events()
        // return only what this test caused.
        eventsBefore = platform::Analytics::EventsThisRun().size();
    }
    ~MissionFixture() {
        platform::Prefs::Close();
        // The time scale is global, so one left at another value would slow or stop the next
        // test's game time.
        platform::Time::SetTimeScale(1.0f);
    }

    // Chooses the environment ("Desert", "City", "Arabic" or "Ship" set to 1, the others 0; none
    // for ""), campaign `index` (0..3) and level as the menu would, then loads the scene and runs
    // its first frame.
    void Load(int campaign, int level, const std::string& environment = "Desert") {
        // Keys and level choice are written before the load, because the mission's components
        // start during the load and the first frame.
        for (const char* key : {"Desert", "City", "Arabic", "Ship"})
            platform::Prefs::SetInt(key, environment == key ? 1 : 0);
        LevelSelection::ChooseLevel(campaign, level);
        platform::Engine::Get().LoadSceneNow(2);
        Frames(1);
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) platform::Engine::Get().Frame(kFrame);
    }
    // Adding 0.5 rounds to the nearest frame, so 1 s gives 30 frames even if the float division
    // lands just below 30. Less than half a frame, such as 0.01 s, runs none.
    static void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }

    std::vector<std::string> Events() const {
        const auto& all = platform::Analytics::EventsThisRun();
        return {all.begin() + static_cast<std::ptrdiff_t>(eventsBefore), all.end()};
    }
    // This and Ui() dereference the scene's instance, so call them only while the mission scene is
    // loaded.
    static ObjectiveHandler& Objectives() { return *ObjectiveHandler::instance; }
    static UiManager& Ui() { return *UiManager::instance; }
    static std::string TextOf(const Ref<platform::ui::Text>& t) { return t ? t->text : "<none>"; }
    static std::string Scene() { return platform::Engine::Get().activeScene().name(); }

    // Living enemies in the scene, in hierarchy order.
    static std::vector<HealthComponent*> Enemies() {
        std::vector<HealthComponent*> out;
        for (HealthComponent* h : platform::FindObjectsOfType<HealthComponent>())
            if (!h->IsDead()) out.push_back(h);
        return out;
    }
    // Lethal player damage to the first `n` living enemies.
    static void KillEnemies(int n) {
        for (int i = 0; i < n; ++i) {
            // The list is fetched again for each kill, because a death can remove or bring in
            // enemies and old pointers might no longer be valid. With fewer than `n` alive, the
            // loop ends early without failing the test.
            auto living = Enemies();
            if (living.empty()) return;
            living.front()->ApplyDamage(1e6f, {0, 0, 1}, {0, 0, 0}, nullptr, true, false);
        }
    }
};

}  // namespace missiontest
