/*
 * Plays whole levels in a built scene and checks what the tracker leaves behind: object states,
 * HUD texts, saved counters and the result panel. A test first adjusts Shape(), then calls Load,
 * because the level is built from the shape, and then kills enemies or calls the tracker directly.
 * KillEnemies goes through real deaths and so also stores keys and pay, while a direct EnemyKilled
 * exercises the counting alone. Spawn positions encode their origin: the start point is at x = 100
 * + level, and copies stand at z = 10, 20 or 30 for the first group, first wave and second wave.
 */
#include "game/mission/MissionTestScene.h"

#include "game/frontend/MMainMenu.h"
#include "game/mission/GameController.h"
#include "game/shooting/autoshoot.h"
#include "kit/characters/SquadMemberHealth.h"
#include "platform/ui/Image.h"
#include "platform/core/Log.h"
#include "platform/render/RenderSettings.h"

#include <gtest/gtest.h>

using namespace missiontest;
using platform::Prefs;

namespace {

// Collects by name, not by health, so it suits tests that call EnemyKilled directly and leave the
// copies standing. Comparisons with a growing list expect older copies to be visited first.
std::vector<float> CloneDepths() {
    std::vector<float> z;
    platform::ForEachObject([&](platform::Object& o) {
        if (o.name == "Enemy(Clone)") z.push_back(o.transform().position().z);
    });
    return z;
}

class ObjectiveHandlerTest : public ::testing::Test, public MissionFixture {};

// Campaign index 2 reads its level from "Level2" and reports under the third campaign name. Level
// 4 then gives x = 104, map part 1 and three enemies at the first spawn points.
TEST_F(ObjectiveHandlerTest, StartPicksTheCampaignLevelAndSetsUpTheDesert) {
    Prefs::SetInt("Level2", 4);
    Load(2, 4);
    ObjectiveHandler& o = Objectives();
    EXPECT_EQ(o.currentLevel, 4);
    EXPECT_TRUE(MMainMenu::isBackToMainMenu);
    EXPECT_TRUE(o.AllObjectives[4].Levelobj->activeSelf());
    EXPECT_FALSE(o.AllObjectives[3].Levelobj->activeSelf());
    EXPECT_TRUE(o.Player->activeSelf());
    EXPECT_EQ(o.Player->transform().position(), glm::vec3(104.0f, 0.0f, 0.0f));
    EXPECT_TRUE(o.Env1->activeSelf());
    EXPECT_FALSE(o.Env2->activeSelf() || o.Env3->activeSelf() || o.Env4->activeSelf());
    EXPECT_EQ(o.Enemies, 3);
    EXPECT_EQ(TextOf(Ui().TotalKill), "/3");
    EXPECT_EQ(TextOf(Ui().Kill), "0");
    EXPECT_EQ(CloneDepths(), (std::vector<float>{10.0f, 10.0f, 10.0f}));
    EXPECT_EQ(Events(), std::vector<std::string>{"level_started_GamePlay_3rdMissoin_4"});
}

// This level has no part in 1..4, so none of the four is switched on, yet enemies, counting and
// the win work as on other levels.
TEST_F(ObjectiveHandlerTest, Level44InTheDesertGetsNoMapPartButPlays) {
    Load(0, 44);
    ObjectiveHandler& o = Objectives();
    EXPECT_FALSE(o.Env1->activeSelf() || o.Env2->activeSelf() || o.Env3->activeSelf() || o.Env4->activeSelf());
    EXPECT_EQ(CloneDepths().size(), 3u);
    KillEnemies(3);
    Seconds(3.2f);
    EXPECT_TRUE(Ui().CompletePannel->activeSelf());
}

TEST_F(ObjectiveHandlerTest, ForLevelsMismatchOnlyActivatesLevelAndPlayer) {
    // ForLevels[5] becomes 6, so level_caseScenerio returns before the player is moved.
    Shape().forLevel = [](int l) { return l == 5 ? 6 : l; };
    Load(0, 5);
    ObjectiveHandler& o = Objectives();
    EXPECT_TRUE(o.AllObjectives[5].Levelobj->activeSelf());
    EXPECT_TRUE(o.Player->activeSelf());
    EXPECT_EQ(o.Player->transform().position(), glm::vec3(0.0f));
    EXPECT_TRUE(CloneDepths().empty());
    // The HUD step is not reached, so the text is still the one the scene began with.
    EXPECT_EQ(TextOf(Ui().TotalKill), "t");
}

// Enemies is 0 when the HUD is written and becomes 2 just afterwards. The kill during the Secure
// objective leaves that 2 untouched, so after Progressed the Kill objective needs exactly two
// more.
TEST_F(ObjectiveHandlerTest, FirstObjectiveNotKillCountsNothingUntilAKillObjective) {
    Shape().firstType = ObjectiveTypes::Secure;
    Shape().objectivesPerLevel = 2;
    Shape().killTarget = [](int) { return 2; };
    Load(0, 0);
    ObjectiveHandler& o = Objectives();
    EXPECT_EQ(TextOf(Ui().TotalKill), "/0");  // shown before the target is taken
    EXPECT_EQ(o.Enemies, 2);
    KillEnemies(1);
    EXPECT_EQ(o.Enemies, 2);
    EXPECT_EQ(o.GlobalEnemyKillCount, 0);
    EXPECT_EQ(Prefs::GetInt("GlobalKill"), 0);
    o.Progressed();
    EXPECT_EQ(o.Progress, 1);
    EXPECT_TRUE(o.toFade->activeSelf());
    KillEnemies(2);
    EXPECT_EQ(o.Enemies, 0);
    EXPECT_EQ(o.Progress, 2);
    Seconds(3.2f);
    EXPECT_TRUE(Ui().CompletePannel->activeSelf());
}

// Reaching zero on the first objective raises the banner flags, not the result panel; only the
// second time does Advance find nothing left.
TEST_F(ObjectiveHandlerTest, TwoKillObjectivesReportTheWinOnlyAfterTheLast) {
    Shape().objectivesPerLevel = 2;
    Shape().enemiesPerObjective = 2;
    Shape().killTarget = [](int) { return 2; };
    Load(0, 0);
    ObjectiveHandler& o = Objectives();
    KillEnemies(2);
    EXPECT_EQ(o.Progress, 1);
    EXPECT_TRUE(o.toFade->activeSelf());
    EXPECT_TRUE(o.fading && o.fadeIn && !o.fadeOut);
    // The second objective's objects are scene events' business: OutOfViewProcess takes its target.
    Seconds(4.0f);
    // Four seconds are longer than the wait used for the panel after a real win, so a wrongly
    // reported win would show by now.
    EXPECT_FALSE(Ui().CompletePannel->activeSelf());
    o.OutOfViewProcess();
    EXPECT_EQ(o.Enemies, 2);
    EXPECT_EQ(TextOf(Ui().TotalKill), "2");
    EXPECT_EQ(TextOf(Ui().Kill), "2");
    // Enemies goes 2, 1, 0 by direct calls; Progress moves only with the second one.
    o.EnemyKilled();
    EXPECT_EQ(o.Progress, 1);
    o.EnemyKilled();
    EXPECT_EQ(o.Progress, 2);
    Seconds(3.2f);
    EXPECT_TRUE(Ui().CompletePannel->activeSelf());
    // Kills after the last objective change nothing.
    const int kills = o.GlobalEnemyKillCount;
    // Progress is 2 in a list of two, so there is no current objective and EnemyKilled returns
    // before counting.
    o.EnemyKilled();
    EXPECT_EQ(o.GlobalEnemyKillCount, kills);
    EXPECT_EQ(o.Progress, 2);
}

// OutOfViewProcess switches the DisableOnNext objects off and every object of the current
// objective on, so those objects run their disable and enable handling; a Kill objective then
// counts its objects, another kind keeps its count and the HUD.
TEST_F(ObjectiveHandlerTest, OutOfViewProcessRestartsTheCurrentObjectivesObjects) {
    using platform::testing::Recorder;
    using platform::testing::StepLog;
    Load(0, 0);
    ObjectiveHandler& o = Objectives();
    Objective& current = o.AllObjectives[0].All[0];
    auto add = [&](const char* label, bool active, bool disableOnNext) {
        Object& obj = platform::CreateObject(label);
        // The recorder gets its label before the object is switched on or off, so the logged steps
        // can be told apart.
        obj.AddComponent<Recorder>().label = label;
        obj.SetActive(active);
        AssociatedObject entry;
        entry.DisableOnNext = disableOnNext;
        entry.AObject = &obj;
        return entry;
    };
    // Three cases: active and flagged, inactive, and active without the flag. The last must log
    // nothing, since switching on an active object is no change.
    current.AsociatedObjects = {add("on", true, true), add("off", false, false), add("kept", true, false)};
    // Building the objects may log steps too; clearing leaves just those of OutOfViewProcess.
    StepLog().clear();
    o.OutOfViewProcess();
    EXPECT_EQ(StepLog(), (std::vector<std::string>{"on:Disable", "on:Enable", "off:Enable"}));
    for (const AssociatedObject& e : current.AsociatedObjects) EXPECT_TRUE(e.AObject->activeSelf());
    EXPECT_EQ(o.Enemies, 3);
    EXPECT_EQ(TextOf(Ui().TotalKill), "3");
    EXPECT_EQ(TextOf(Ui().Kill), "3");

    current.type = ObjectiveTypes::Secure;
    // 7 differs from the three listed objects, so a recount for the Secure kind would be noticed.
    o.Enemies = 7;
    o.OutOfViewProcess();
    EXPECT_EQ(o.Enemies, 7);
    EXPECT_EQ(TextOf(Ui().TotalKill), "3");
}

// Starting values other than zero show that the counters are added to, not overwritten: 10 + 2
// kills gives 12, and 1000 + 2 * 150 gives 1300. The objective stays open with 2 of 4 left.
TEST_F(ObjectiveHandlerTest, KillCountingAndSavedCounters) {
    Shape().enemiesPerObjective = 4;
    Shape().killTarget = [](int) { return 4; };
    Prefs::SetInt("GlobalKill", 10);
    Prefs::SetInt("TotalEarning", 1000);
    Load(0, 0);
    KillEnemies(2);
    ObjectiveHandler& o = Objectives();
    EXPECT_EQ(o.GlobalEnemyKillCount, 2);
    EXPECT_EQ(o.Enemies, 2);
    EXPECT_EQ(UiManager::killlevelwise, 2);
    EXPECT_EQ(Prefs::GetInt("GlobalKill"), 12);
    EXPECT_EQ(Prefs::GetInt("currentlevelobjkill"), 2);
    EXPECT_EQ(Prefs::GetInt("TotalEarning"), 1300);
    EXPECT_EQ(Prefs::GetInt("Enemy"), 6676);  // kill key: the template's name
    EXPECT_EQ(TextOf(Ui().Kill), "2");
}

// The kill numbers are totals for the level, not counts between waves: {5, 10} means the 5th and
// the 10th kill.
struct WaveCase {
    int level;
    int enemies;
    std::vector<int> kills;            // kill numbers to reach, in order
    std::vector<float> depthsAfter;    // positions of copies after each, sorted
};

TEST_F(ObjectiveHandlerTest, ReinforcementWavesInTheDesert) {
    const WaveCase cases[] = {
        {26, 1, {5, 10}, {}},
        {27, 1, {4, 8}, {}},
        {29, 1, {6, 12}, {}},
        {1, 1, {3}, {}},
    };
    for (const WaveCase& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        Shape().enemiesPerObjective = c.enemies;
        // A target of 100 keeps the objective open through the highest kill number, 12, so that no
        // wave is cut off by a win.
        Shape().killTarget = [](int) { return 100; };
        Load(0, c.level);
        ObjectiveHandler& o = Objectives();
        std::vector<float> depths = CloneDepths();
        EXPECT_EQ(depths, std::vector<float>{10.0f});
        int killed = 0;
        for (std::size_t w = 0; w < c.kills.size(); ++w) {
            // Stops one kill short of the wave. For level 26 that is four kills without a new
            // copy, then the fifth announces the wave; the next round continues from 5 up to 9.
            while (killed < c.kills[w] - 1) { o.EnemyKilled(); ++killed; }
            EXPECT_EQ(CloneDepths().size(), depths.size()) << "no wave before kill " << c.kills[w];
            o.EnemyKilled();
            ++killed;
            EXPECT_TRUE(o.CourageImage->activeSelf());
            // Just past the 0.5 s delay between the announcement and the copies.
            Seconds(0.6f);
            // Wave 2 of levels 26, 27 comes from Spawnpoint2; level 29's second wave is a first-routine one.
            const bool second = w == 1 && c.level != 29;
            depths.push_back(second ? 30.0f : 20.0f);
            EXPECT_EQ(CloneDepths(), depths) << "after kill " << c.kills[w];
            // 0.6 + 2.5 = 3.1 s since the announcement, just past the 3 s the banner stays up.
            Seconds(2.5f);
            EXPECT_FALSE(o.CourageImage->activeSelf());
        }
        // Both routines have run by now, and each clears its latch when it creates its copies.
        EXPECT_FALSE(o.Once);
        EXPECT_FALSE(o.OnceMore);
    }
}

// The city, the Arabic town and the ship play the level as the desert does, on their own map:
// the start point, the kill target on the HUD, the first objective's enemies at their spawn
// points and both waves; only the desert's map parts stay off.
TEST_F(ObjectiveHandlerTest, EveryChosenEnvironmentSetsTheLevelUpOnItsMap) {
    for (const char* environment : {"City", "Arabic", "Ship"}) {
        SCOPED_TRACE(environment);
        Shape().enemiesPerObjective = 5;
        // 15 covers the first five enemies and two waves of five, so the level can be won only
        // after both waves have come.
        Shape().killTarget = [](int) { return 15; };
        Load(0, 26, environment);
        ObjectiveHandler& o = Objectives();
        EXPECT_EQ(o.Player->transform().position(), glm::vec3(126.0f, 0.0f, 0.0f));
        EXPECT_FALSE(o.Env1->activeSelf() || o.Env2->activeSelf() || o.Env3->activeSelf() || o.Env4->activeSelf());
        EXPECT_EQ(o.Enemies, 15);
        EXPECT_EQ(TextOf(Ui().TotalKill), "/15");
        EXPECT_EQ(TextOf(Ui().Kill), "0");
        // Takes the enemies the fixture reports as living, unlike CloneDepths, so after each group
        // is killed only the new wave remains in the list.
        auto living = [] {
            std::vector<float> z;
            for (HealthComponent* h : Enemies()) z.push_back(h->transform().position().z);
            return z;
        };
        EXPECT_EQ(living(), std::vector<float>(5, 10.0f));

        KillEnemies(1);
        // Gives the result panel time to appear, so that the check two lines down would catch a
        // win reported with 14 kills still to go.
        Seconds(3.2f);
        EXPECT_EQ(o.Enemies, 14);
        EXPECT_FALSE(Ui().CompletePannel->activeSelf()) << "won by the first kill";
        KillEnemies(4); // the 5th kill brings the first wave, the 10th the second
        Seconds(0.6f);
        EXPECT_EQ(living(), std::vector<float>(5, 20.0f));
        KillEnemies(5);
        Seconds(0.6f);
        EXPECT_EQ(living(), std::vector<float>(5, 30.0f));
        EXPECT_FALSE(o.Once || o.OnceMore);
        // Kills 11 to 14 leave one enemy; the single kill after the wait is the 15th and brings
        // the win.
        KillEnemies(4);
        Seconds(3.2f);
        EXPECT_EQ(o.Enemies, 1);
        EXPECT_EQ(TextOf(Ui().Kill), "14");
        EXPECT_FALSE(Ui().CompletePannel->activeSelf());
        KillEnemies(1);
        Seconds(3.2f);
        EXPECT_TRUE(Ui().CompletePannel->activeSelf());
    }
}

// The announcement does not depend on the environment, but the delayed routine does: it returns
// before clearing Once and before creating copies. Level 1 has its wave at the third kill.
TEST_F(ObjectiveHandlerTest, WithNoEnvironmentChosenAWaveCreatesNothingAndKeepsItsLatch) {
    Shape().killTarget = [](int) { return 100; };
    Load(0, 1, /*environment=*/"");
    ObjectiveHandler& o = Objectives();
    EXPECT_EQ(o.Enemies, 0);
    EXPECT_TRUE(CloneDepths().empty());
    EXPECT_EQ(TextOf(Ui().TotalKill), "t");
    // Setup did not run, so Enemies is 0 and the first kill would otherwise end the objective
    // before the wave.
    o.Enemies = 100;  // as if OutOfViewProcess had set it
    o.EnemyKilled();
    o.EnemyKilled();
    // Slow motion set just before the third kill shows that the announcement puts the time scale
    // back to 1.
    platform::Time::SetTimeScale(0.5f);
    o.EnemyKilled();
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
    EXPECT_TRUE(o.CourageImage->activeSelf());
    Seconds(0.6f);
    EXPECT_TRUE(CloneDepths().empty());
    EXPECT_TRUE(o.Once);
    Seconds(2.5f);
    EXPECT_FALSE(o.CourageImage->activeSelf());
}

// Without setup no target is taken: Enemies goes from 0 to -1, which satisfies the "<= 0" test,
// and the level's only objective is done.
TEST_F(ObjectiveHandlerTest, WithNoEnvironmentChosenTheFirstKillCompletesAKillObjective) {
    Load(0, 2, /*environment=*/"");
    Objectives().EnemyKilled();
    EXPECT_EQ(Objectives().Enemies, -1);
    Seconds(3.2f);
    EXPECT_TRUE(Ui().CompletePannel->activeSelf());
}

// The aim's Once flag decides each score: off gives Body 100, on gives Head 100, off again brings
// Body to 200. With no aim in the scene the shot counts as a body shot.
TEST_F(ObjectiveHandlerTest, HeadMarkChoosesTheShotScore) {
    Shape().killTarget = [](int) { return 100; };
    Load(0, 0);
    Objectives().EnemyKilled();  // no auto-shoot in the scene: body
    EXPECT_EQ(Prefs::GetInt("Body"), 100);
    platform::Object& hud = platform::CreateObject("AutoShoot");
    autoshoot& aim = hud.AddComponent<autoshoot>();
    Frames(1);
    aim.Once = true;
    Objectives().EnemyKilled();
    EXPECT_EQ(Prefs::GetInt("Head"), 100);
    aim.Once = false;
    Objectives().EnemyKilled();
    EXPECT_EQ(Prefs::GetInt("Body"), 200);
}

TEST_F(ObjectiveHandlerTest, SkyboxChoice) {
    Load(0, 0);
    platform::Log::StartCapture();
    auto dusk = std::make_shared<platform::Skybox>();
    dusk->name = "dusk";
    auto night = std::make_shared<platform::Skybox>();
    night->name = "night";
    Objectives().otherskybox = {dusk, night};
    Objectives().skyboxOn(1);
    EXPECT_EQ(Objectives().currentSkybox, "night");
    EXPECT_EQ(platform::RenderSettings::Active().skybox, night);
    EXPECT_TRUE(platform::Log::CapturedContains("sky1"));
    // Index 5 is outside the list of two, so the earlier choice must survive the failed call.
    Objectives().skyboxOn(5);
    EXPECT_EQ(Objectives().currentSkybox, "night");
    platform::Log::StopCapture();
}

// Scene data and scripts reach the level descriptions and the skies through the description.
TEST_F(ObjectiveHandlerTest, LevelDescriptionsAndSkiesAreDescribed) {
    Load(0, 26);
    // Works through type and field descriptions instead of members, the way scene data does, so a
    // field missing from Describe fails here.
    const platform::TypeInfo& type = ObjectiveHandler::StaticType();
    const platform::FieldInfo* levels = type.FindField("AllObjectives");
    const platform::FieldInfo* skies = type.FindField("otherskybox");
    ASSERT_TRUE(levels && skies);
    const platform::Value all = levels->get(Objectives());
    const auto* list = std::get_if<platform::ValueList>(&all.data);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 61u);
    const std::string level26 = (*list)[26].ToString();
    EXPECT_NE(level26.find(
                  "{All: [{type: 1, AsociatedObjects: [{DisableOnNext: false, AObject: Enemy, SpawnPoint: L26start0"),
              std::string::npos)
        << level26;
    EXPECT_NE(level26.find("Levelobj: Level26, mapPart: 3, reinforcements: [{kill: 5, wave: 1}, {kill: 10, wave: 2}]}"),
              std::string::npos)
        << level26;

    // A script can give a level other waves; the tracker plays them.
    platform::ValueList waves{
        platform::Value(platform::ValueRecord{{"kill", "wave"}, {platform::Value(1), platform::Value(1)}})};
    platform::ValueList edited = *list;
    // The record names only the reinforcements. Setting it must merge into level 26 and leave its
    // other fields, such as map part 3, alone.
    edited[26] = platform::Value(platform::ValueRecord{{"reinforcements"}, {platform::Value(waves)}});
    ASSERT_TRUE(levels->set(Objectives(), platform::Value(edited)));
    EXPECT_EQ(Objectives().AllObjectives[26].reinforcements.size(), 1u);
    EXPECT_EQ(Objectives().AllObjectives[26].mapPart, 3) << "fields not named keep their value";
    KillEnemies(1);
    EXPECT_TRUE(Objectives().CourageImage->activeSelf()) << "the wave at the first kill";

    // Only name and top are given; a new sky is created from this partial record.
    platform::ValueList sky{platform::Value(platform::ValueRecord{
        {"name", "top"}, {platform::Value("storm"), platform::Value(glm::vec4(0.1f, 0.1f, 0.2f, 1.0f))}})};
    ASSERT_TRUE(skies->set(Objectives(), platform::Value(sky)));
    Objectives().skyboxOn(0);
    ASSERT_TRUE(platform::RenderSettings::Active().skybox);
    EXPECT_EQ(platform::RenderSettings::Active().skybox->name, "storm");
    EXPECT_FLOAT_EQ(platform::RenderSettings::Active().skybox->top.b, 0.2f);
    // The first 40 characters cover exactly the two fields set above and leave out the rest of the
    // sky's text.
    EXPECT_EQ(skies->get(Objectives()).ToString().substr(0, 40), "[{name: storm, top: (0.1, 0.1, 0.2, 1), ");
}

}  // namespace

namespace {

// Covers effects that start from other components: an enabled weapon, and deaths that arrive
// through the scene's events.
class MissionHooksTest : public ::testing::Test, public MissionFixture {};

TEST_F(MissionHooksTest, AnEnabledWeaponShowsItsPicture) {
    Load(0, 0);
    platform::Object& hud = platform::CreateObject("Controller");
    // The controller is inactive while its image is assigned, and the rifle below while its
    // picture is set, so each has its data in place when it is enabled.
    hud.SetActive(false);
    GameController& controller = hud.AddComponent<GameController>();
    controller.weaponImage = &platform::CreateObject("WeaponImage").AddComponent<platform::ui::Image>();
    hud.SetActive(true);
    platform::Object& gun = platform::CreateObject("Rifle");
    gun.SetActive(false);
    gun.AddComponent<Firearm>().weaponPicture = platform::ui::Sprite::FromTexture("rifle");
    gun.SetActive(true);
    EXPECT_EQ(controller.weaponImage->sprite.name, "rifle");
}

// EnemyKilled returns early for a Rescue objective, so "GlobalKill" stays 0, while AccountKill
// still stores the key and adds 150.
TEST_F(MissionHooksTest, AKillOutsideAKillObjectiveStillStoresItsKeyAndPays) {
    Shape().firstType = ObjectiveTypes::Rescue;
    Load(0, 0);
    KillEnemies(1);
    EXPECT_EQ(Prefs::GetInt("Enemy"), 6676);
    EXPECT_EQ(Prefs::GetInt("TotalEarning"), 150);
    EXPECT_EQ(Prefs::GetInt("GlobalKill"), 0);
}

// A squad member counts toward the Kill objective like an enemy. The key "Squaddie" shows that the
// "(Clone)" ending is dropped, and the second hit, on the dead body, must add neither a kill nor
// another 150.
TEST_F(MissionHooksTest, ASquadMembersDeathCountsAndPaysOnce) {
    Load(0, 0);
    platform::Object& member = platform::CreateObject("Squaddie(Clone)");
    member.tag = "NPC";
    SquadMemberHealth& health = member.AddComponent<SquadMemberHealth>();
    health.ApplyDamage(1e6f, {0, 0, 1}, {0, 0, 0}, nullptr, true, false);
    health.ApplyDamage(1e6f, {0, 0, 1}, {0, 0, 0}, nullptr, true, false);  // the dead body
    EXPECT_EQ(Prefs::GetInt("Squaddie"), 6676);
    EXPECT_EQ(Prefs::GetInt("TotalEarning"), 150);
    EXPECT_EQ(Prefs::GetInt("GlobalKill"), 1);
    EXPECT_EQ(Objectives().GlobalEnemyKillCount, 1);
}

}  // namespace
