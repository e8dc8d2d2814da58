#include "content/bot/PlaythroughBot.h"

#include "content/GameContent.h"
#include "content/bot/BotAim.h"
#include "content/bot/BotNavigator.h"
#include "content/bot/BotSenses.h"
#include "content/bot/BotSession.h"
#include "content/bot/BotSpreadEstimate.h"
#include "content/levels/MissionData.h"
#include "content/maps/Environment.h"
#include "content/maps/MapSpots.h"
#include "content/player/FirstPersonPlayer.h"
#include "content/prefabs/HazardPrefabs.h"
#include "content/prefabs/Prefabs.h"
#include "content/scenes/AiRangeScene.h"
#include "game/ai/AI.h"
#include "game/hazards/BombAction.h"
#include "game/hazards/CCTVCamera.h"
#include "game/hud/MinimapView.h"
#include "game/mission/ObjectiveHandler.h"
#include "game/mission/UiManager.h"
#include "kit/KitEvents.h"
#include "kit/characters/FactionRegistry.h"
#include "kit/characters/HealthComponent.h"
#include "kit/characters/NpcAgent.h"
#include "kit/player/CameraController.h"
#include "kit/player/PlayerAvatar.h"
#include "kit/player/PlayerMotor.h"
#include "kit/weapons/Firearm.h"
#include "kit/weapons/PlayerArsenal.h"
#include "platform/app/App.h"
#include "platform/core/Random.h"
#include "platform/input/InputState.h"
#include "platform/nav/NavGeometryMark.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneEvents.h"
#include "platform/scene/TempFolder.h"
#include "platform/scene/TestComponents.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

using platform::Engine;
using platform::InputState;
using platform::Object;

namespace {

// Every played frame lasts exactly this long, whatever the real time taken, which repeatable games
// depend on. A turn limit of 300 degrees a second comes to 10 degrees a frame.
constexpr float kFrame = 1.0f / 30.0f;

// Plays until `done` or the game time runs out; false on time out.
bool Play(PlaythroughBot& bot, float seconds, const std::function<bool()>& done) {
    // Seconds are game time: 60 s is about 1800 frames, however fast the machine runs them.
    for (int frame = 0; frame < static_cast<int>(seconds / kFrame); ++frame) {
        // Tested before the bot thinks, so a condition that already holds costs no frame and
        // presses nothing.
        if (done()) return true;
        // The order matters: Think writes the controls, Frame plays the step that reads them, and
        // EndFrame closes the input frame only after the step has seen it.
        bot.Think();
        Engine::Get().Frame(kFrame);
        InputState::Main().EndFrame();
    }
    // The loop tests before each step, so what the last frame brought about is seen only here.
    return done();
}

// The test's own count of the living soldiers not on the player's side (the bot has no such list).
int LivingSoldiers() {
    int count = 0;
    platform::ForEachObject([&](Object& o) {
        if (!o.activeInHierarchy() || !o.CompareTag("NPC") || o.isDestroying()) return;
        const HealthComponent* health = o.GetComponent<HealthComponent>();
        if (!health || !health->enabled() || health->IsDead()) return;
        if (const NpcAgent* agent = NpcAgent::Of(o); agent && agent->Faction() == 1) return;
        ++count;
    });
    return count;
}

bool NoSoldierLeft() { return LivingSoldiers() == 0; }

// ---- the view math ----

TEST(BotAimTest, AnglesFollowTheCameraConvention) {
    struct Case {
        glm::vec3 direction;
        float yaw, pitch;
    };
    // Yaw is measured from +z and grows toward +x, and pitch is positive upward: (1, -1, 0) looks
    // along +x and down, so yaw 90 and pitch -45.
    const Case cases[] = {
        {{0, 0, 1}, 0, 0},       {{1, 0, 0}, 90, 0},       {{-1, 0, 0}, -90, 0},
        {{0, 0, -1}, 180, 0},    {{0, 1, 1}, 0, 45},       {{1, -1, 0}, 90, -45},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(BotAim::YawOf(c.direction), c.yaw, 1e-3f) << c.direction.x << "," << c.direction.z;
        EXPECT_NEAR(BotAim::PitchOf(c.direction), c.pitch, 1e-3f);
    }
    // The plain difference is -340 degrees; adding a full turn gives 20, so the view crosses the
    // 180 seam instead of swinging all the way back.
    EXPECT_NEAR(BotAim::YawDelta(170.0f, -170.0f), 20.0f, 1e-3f);   // the short way round
    EXPECT_NEAR(BotAim::YawDelta(-170.0f, 170.0f), -20.0f, 1e-3f);
    // A zero vector has no direction; the answer is the widest angle there is, not a NaN that
    // would slip through comparisons.
    EXPECT_FLOAT_EQ(BotAim::AngleBetween({0, 0, 1}, {0, 0, 0}), 180.0f);
}

TEST(BotAimTest, TurnsAtMostItsSpeedAndDividesByTheCameraGain) {
    BotAim aim;
    aim.maxTurnSpeed = 300.0f;
    // 90 degrees to the right, 10 up: capped at 10 degrees a frame of 1/30 s.
    const glm::vec3 wanted = glm::vec3(1.0f, std::tan(glm::radians(10.0f)), 0.0f);
    glm::vec2 turn = aim.TurnToward({0, 0, 1}, wanted, kFrame);
    // The yaw still to go is 90 and is cut to 10, while the pitch gets its full 10. The limit
    // therefore holds for each axis by itself; scaling the turn as a whole would leave the pitch
    // only about 1 degree.
    EXPECT_NEAR(turn.x, 10.0f, 1e-3f);
    EXPECT_NEAR(turn.y, 10.0f, 1e-2f);
    // Close enough: the whole difference at once, and halved gain doubles the axis.
    turn = aim.LookAxes({0, 0, 1}, {std::sin(glm::radians(4.0f)), 0, std::cos(glm::radians(4.0f))}, kFrame, 0.5f);
    // 4 degrees is under the 10 degree limit, so nothing is cut; a gain of 0.5 turns the camera
    // half as far per axis unit, so the axis has to be 4 / 0.5 = 8.
    EXPECT_NEAR(turn.x, 8.0f, 1e-3f);
    EXPECT_NEAR(turn.y, 0.0f, 1e-3f);
}

// A radius of 0.1 m seen from 20 m spans about 0.29 degrees. An aim 0.09 m off the centre is about
// 0.26 degrees out and counts, while one 0.2 m off is about 0.57 degrees out and does not.
TEST(BotAimTest, OnTargetWithinTheTargetsAngle) {
    const glm::vec3 eye(0.0f), point(0.0f, 0.0f, 20.0f);
    EXPECT_TRUE(BotAim::OnTarget(eye, {0, 0, 1}, point, 0.1f));
    EXPECT_TRUE(BotAim::OnTarget(eye, glm::normalize(glm::vec3(0.09f, 0, 20)), point, 0.1f));
    EXPECT_FALSE(BotAim::OnTarget(eye, glm::normalize(glm::vec3(0.2f, 0, 20)), point, 0.1f));
    EXPECT_FALSE(BotAim::OnTarget(eye, {0, 0, -1}, point, 0.1f));
}

TEST(BotAimTest, HitChanceIsTheShareOfTheConeTheTargetCovers) {
    struct Case {
        float target, spread, chance;
    };
    // The chance is the ratio of the two sizes squared, as areas compare, and stops at 1: 0.5
    // against 1.0 gives 0.25, 0.2 against 2.0 gives 0.01, and a target wider than the cone gives
    // 1.
    const Case cases[] = {
        {0.5f, 0.3f, 1.0f}, {0.5f, 0.5f, 1.0f}, {0.5f, 1.0f, 0.25f}, {0.2f, 2.0f, 0.01f}, {0.0f, 1.0f, 0.0f}};
    for (const Case& c : cases)
        EXPECT_NEAR(BotAim::HitChance(c.target, c.spread), c.chance, 1e-5f) << c.target << " " << c.spread;
}

// ---- a small arena: a walled yard, the first-person player, soldiers ----

struct BotArena : ::testing::Test {
    platform::testing::EngineFixtureReset reset;
    platform::testing::TempFolder data{"bot"}; // the maps' navmesh cache
    std::optional<maps::EnvironmentId> map;    // a map of the game instead of the walled yard
    std::function<void(platform::Scene&)> extra;
    std::vector<glm::vec3> soldiers;
    glm::vec3 start{0.0f, 0.0f, -20.0f};
    glm::quat facing = glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)); // the soldiers look toward the start
    int playerKills = 0;
    bool minimap = true; // the HUD's minimap above the player, as in a mission

    BotArena() {
        platform::Prefs::Close();
        platform::App::SetDataDir(data.path().string());
        platform::Time::Reset();
        platform::Time::SetTimeScale(1.0f);
        InputState::Main().Clear();
    }
    // The body runs before the members are destroyed, so prefs are closed and the app is reset
    // while the temporary folder still exists.
    ~BotArena() override {
        InputState::Main().Clear();
        platform::Prefs::Close();
        platform::App::Reset();
    }

    static void Box(Object& parent, glm::vec3 centre, glm::vec3 size) {
        Object& o = parent.CreateChild("Solid");
        o.transform().SetPosition(centre);
        o.AddComponent<platform::BoxCollider>().size = size;
    }

    void Load() {
        Engine::Get().SetBuildList(
            {{"Arena", [this](platform::Scene& scene) {
                  if (map) {
                      for (Object* part : maps::BuildEnvironment(scene, *map).desertParts) part->SetActive(true);
                  } else {
                      Yard(scene);
                  }
                  if (extra) extra(scene);
                  scene.CreateObject(FactionRegistry::kObjectName).AddComponent<FactionRegistry>();
                  const playerbuild::FirstPersonPlayer fp = playerbuild::BuildFirstPersonPlayer(scene);
                  fp.player->transform().SetPosition(start);
                  fp.player->SetActive(true);
                  if (minimap) {
                      Object& eye = scene.CreateObject("MinimapCamera");
                      auto& lens = eye.AddComponent<platform::Camera>();
                      lens.fieldOfView = 60.0f;
                      lens.SetEnabled(false);
                      Object& frame = scene.CreateObject("Map");
                      auto& view = frame.AddComponent<MinimapView>();
                      view.player = fp.player;
                      view.viewCamera = &lens;
                      view.viewRect = &frame.AddComponent<platform::ui::RectTransform>();
                  }
                  for (glm::vec3 at : soldiers)
                      platform::Instantiate(prefabs::EnemySoldier(), at, glm::quat(1, 0, 0, 0));
                  Object& counter = scene.CreateObject("KillCounter");
                  auto& listener = counter.AddComponent<platform::testing::Recorder>();
                  platform::SceneEvents::Subscribe<DeathEvent>(listener, [this](const DeathEvent& death) {
                      if (!death.victimIsPlayer && death.byPlayer) ++playerKills;
                  });
              }}});
        Engine::Get().LoadSceneNow(0);
    }

    // A walled yard of 60 x 60 m on its own navmesh.
    static void Yard(platform::Scene& scene) {
        Object& walk = scene.CreateObject("Walkable");
        walk.AddComponent<platform::NavGeometryMark>().area = platform::NavArea::Walkable;
        // The slab is 1 m thick and centred at -0.5, so its top lies at y = 0, the height at which
        // the arena tests place the player and soldiers.
        Box(walk, {0.0f, -0.5f, 0.0f}, {60.0f, 1.0f, 60.0f});
        Object& walls = scene.CreateObject("Obstacles");
        walls.AddComponent<platform::NavGeometryMark>().area = platform::NavArea::Obstacle;
        // Each pass adds two opposite walls, 4 m high and centred at y = 2, so they stand on the
        // ground and close the yard on all four sides.
        for (float side : {-1.0f, 1.0f}) {
            Box(walls, {side * 30.0f, 2.0f, 0.0f}, {1.0f, 4.0f, 60.0f});
            Box(walls, {0.0f, 2.0f, side * 30.0f}, {60.0f, 4.0f, 1.0f});
        }
        Object& nav = scene.CreateObject("Nav");
        auto& surface = nav.AddComponent<platform::NavMeshSurface>();
        surface.agentRadius = 0.4f;
        surface.agentHeight = 1.8f;
        surface.cellSize = 0.3f;
    }

};

TEST_F(BotArena, ShootsTheSoldiersInTheOpenWithThePlayersGun) {
    soldiers = {{-6.0f, 0.0f, 10.0f}, {8.0f, 0.0f, 14.0f}, {0.0f, 0.0f, 24.0f}};
    Load();
    PlaythroughBot bot(7);
    ASSERT_TRUE(Play(bot, 90.0f, [] { return NoSoldierLeft(); })) << bot.activity();
    EXPECT_EQ(playerKills, 3);
    // Standing soldiers in the open: head shots, hardly a round wasted (a head shot may kill at once).
    EXPECT_GE(bot.shotsFired(), 3);
    EXPECT_LE(bot.shotsFired(), 12);
}

TEST_F(BotArena, PlaysTheSameGameForTheSameSeed) {
    soldiers = {{-6.0f, 0.0f, 10.0f}, {8.0f, 0.0f, 14.0f}};
    auto game = [this] {
        platform::Random::Seed(99); // the game's own chances (the guns' spread)
        Load();
        PlaythroughBot bot(3);
        Play(bot, 60.0f, [] { return NoSoldierLeft(); });
        return std::make_tuple(platform::Time::frameCount(), bot.shotsFired(), *bot.lastPosition());
    };
    const auto first = game();
    platform::Time::Reset();
    InputState::Main().Clear();
    const auto second = game();
    EXPECT_EQ(std::get<0>(first), std::get<0>(second));
    EXPECT_EQ(std::get<1>(first), std::get<1>(second));
    EXPECT_EQ(std::get<2>(first), std::get<2>(second));
}

TEST_F(BotArena, WalksRoundAWallToASoldierBehindIt) {
    // A wall across the yard with a gap at one end; the soldier stands behind it out of sight.
    extra = [](platform::Scene& scene) {
        Object& wall = scene.CreateObject("Wall");
        wall.AddComponent<platform::NavGeometryMark>().area = platform::NavArea::Obstacle;
        Box(wall, {-5.0f, 2.0f, 0.0f}, {50.0f, 4.0f, 1.0f});
    };
    soldiers = {{0.0f, 0.0f, 6.0f}};
    Load();
    ASSERT_FALSE(platform::NavSystem::Get().mesh().Empty());
    PlaythroughBot bot(7);
    ASSERT_TRUE(Play(bot, 120.0f, [] { return NoSoldierLeft(); })) << bot.activity();
    EXPECT_EQ(playerKills, 1);
}

TEST_F(BotArena, GetsRoundAnObstacleTheNavmeshDoesNotKnowAndSaysWhereItStuck) {
    // A screen dropped across the way after the mesh was made: the path runs straight into it.
    extra = [](platform::Scene& scene) {
        Object& screen = scene.CreateObject("Screen");
        Box(screen, {0.0f, 2.0f, 0.0f}, {5.0f, 4.0f, 0.5f});
    };
    soldiers = {{0.0f, 0.0f, 4.0f}};
    Load();
    PlaythroughBot bot(7);
    ASSERT_TRUE(Play(bot, 60.0f, [] { return NoSoldierLeft(); })) << bot.activity();
    ASSERT_TRUE(bot.stuckAt().has_value());
    EXPECT_NEAR(bot.stuckAt()->z, -0.7f, 0.6f);
    EXPECT_NEAR(bot.stuckAt()->x, 0.0f, 2.6f);
}

TEST_F(BotArena, ChangesToALoadedWeaponWhenTheGunInHandIsEmpty) {
    soldiers = {{0.0f, 0.0f, 0.0f}};
    Load();
    for (int frame = 0; frame < 3; ++frame) Engine::Get().Frame(kFrame);  // the weapon set draws its first weapon
    PlaythroughBot bot(7);
    Firearm* first = BotSenses::Gun();
    ASSERT_NE(first, nullptr);
    ASSERT_FALSE(first->IsMelee());
    first->ammo = 0;
    first->reserveAmmo = 0;
    ASSERT_TRUE(Play(bot, 60.0f, [] { return NoSoldierLeft(); })) << bot.activity();
    EXPECT_NE(BotSenses::Gun(), first);
    EXPECT_EQ(playerKills, 1);
}

// The soldiers' firing range: guards who see the player and shoot first. The bot answers and
// lives.
TEST_F(BotArena, OutshootsGuardsWhoFireFirst) {
    Engine::Get().SetBuildList(
        {{"AiRange", [](platform::Scene& scene) {
              scenes::BuildAiRangeScene(scene);
              const glm::quat towardPlayer = glm::angleAxis(glm::radians(200.0f), glm::vec3(0, 1, 0));
              for (glm::vec3 at : {glm::vec3(-8.0f, 0.0f, 18.0f), glm::vec3(10.0f, 0.0f, 22.0f)}) {
                  Object& guard = platform::Instantiate(prefabs::EnemySoldier(), at, towardPlayer);
                  if (AI* ai = guard.GetComponent<AI>()) ai->standWatch = true;
              }
          }}});
    Engine::Get().LoadSceneNow(0);
    PlayerAvatar* player = BotSenses::Player();
    ASSERT_NE(player, nullptr);
    player->transform().SetPosition({6.0f, 0.0f, 4.0f});
    // Standing in the open until the first bullet lands.
    for (int frame = 0; frame < 30 * 20 && player->hitPoints >= 100.0f; ++frame) {
        Engine::Get().Frame(kFrame);
        InputState::Main().EndFrame();
    }
    ASSERT_LT(player->hitPoints, 100.0f) << "the guards never fired";
    PlaythroughBot bot(2);
    ASSERT_TRUE(Play(bot, 60.0f, [] { return NoSoldierLeft(); })) << bot.activity();
    EXPECT_FALSE(player->IsDead());
}

// What the bot may know of the soldiers is what the screen shows: a soldier behind a wall is not
// seen, nor one behind the player's back in the open; each is seen once it is in view.
TEST_F(BotArena, SeesASoldierOnlyInViewAndNotBehindAWall) {
    minimap = false;
    extra = [](platform::Scene& scene) {
        Object& wall = scene.CreateObject("Wall");
        Box(wall, {0.0f, 2.0f, -10.0f}, {8.0f, 4.0f, 1.0f});
    };
    soldiers = {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -28.0f}}; // behind the wall; behind the player's back
    Load();
    CameraController* camera = BotSenses::Camera();
    ASSERT_NE(camera, nullptr);
    camera->SetLook(0.0f, 0.0f); // facing +Z: the wall, the first soldier beyond it
    Engine::Get().Frame(kFrame);
    BotSenses senses;
    auto seen = [&] {
        senses.Update(platform::Time::time());
        int inView = 0;
        for (const BotContact& c : senses.contacts()) inView += c.inView ? 1 : 0;
        return inView;
    };
    EXPECT_EQ(seen(), 0);
    EXPECT_TRUE(senses.contacts().empty()) << "nothing is remembered that was never seen";
    // Round the end of the wall: the first soldier in view.
    BotSenses::Player()->transform().SetPosition({12.0f, 0.0f, -20.0f});
    Engine::Get().Frame(kFrame);
    camera->SetLook(BotAim::YawOf(glm::vec3(-12.0f, 0.0f, 20.0f)), 0.0f);
    Engine::Get().Frame(kFrame);
    ASSERT_EQ(seen(), 1);
    EXPECT_NEAR(senses.contacts().front().position.z, 0.0f, 0.5f);
    // Turned round: the second in view; the first is only remembered where it stood.
    camera->SetLook(BotAim::YawOf(glm::vec3(-12.0f, 0.0f, -8.0f)), 0.0f);
    Engine::Get().Frame(kFrame);
    EXPECT_EQ(seen(), 1);
    ASSERT_EQ(senses.contacts().size(), 2u);
    int remembered = 0;
    for (const BotContact& c : senses.contacts()) remembered += !c.inView && std::abs(c.position.z) < 0.5f ? 1 : 0;
    EXPECT_EQ(remembered, 1);
}

// The minimap shows the soldiers near the player that nothing hides from above, and only those.
TEST_F(BotArena, TheMinimapShowsNearSoldiersNotThoseUnderARoof) {
    extra = [](platform::Scene& scene) {
        Object& shed = scene.CreateObject("Shed");
        Box(shed, {10.0f, 1.5f, -10.0f}, {4.0f, 3.0f, 0.3f}); // a wall in front of both
        Box(shed, {-10.0f, 1.5f, -10.0f}, {4.0f, 3.0f, 0.3f});
        Box(shed, {-10.0f, 3.2f, -8.0f}, {4.0f, 0.3f, 4.0f}); // a roof over the left one only
    };
    soldiers = {{10.0f, 0.0f, -8.0f}, {-10.0f, 0.0f, -8.0f}};
    Load();
    BotSenses::Camera()->SetLook(0.0f, 0.0f);
    Engine::Get().Frame(kFrame);
    BotSenses senses;
    senses.Update(platform::Time::time());
    ASSERT_EQ(senses.contacts().size(), 1u);
    EXPECT_TRUE(senses.contacts().front().onMinimap);
    EXPECT_FALSE(senses.contacts().front().inView);
    EXPECT_NEAR(senses.contacts().front().position.x, 10.0f, 0.5f);
}

// A small level: two soldiers and a security camera watching the way to them. The bot shoots the
// camera down and both soldiers, and lives.
TEST_F(BotArena, WinsASmallLevelWithTwoSoldiersAndACamera) {
    platform::Object* cctv = nullptr;
    extra = [&cctv](platform::Scene& scene) {
        Object& wall = scene.CreateObject("Wall");
        wall.AddComponent<platform::NavGeometryMark>().area = platform::NavArea::Obstacle;
        Box(wall, {-6.0f, 2.0f, 4.0f}, {36.0f, 4.0f, 1.0f});
        cctv = &platform::Instantiate(prefabs::SecurityCamera(), glm::vec3(4.0f, 0.0f, -6.0f),
                                      glm::angleAxis(glm::radians(200.0f), glm::vec3(0, 1, 0)));
    };
    soldiers = {{-4.0f, 0.0f, 14.0f}, {8.0f, 0.0f, 20.0f}};
    Load();
    ASSERT_NE(cctv, nullptr);
    PlaythroughBot bot(11);
    ASSERT_TRUE(Play(bot, 180.0f, [] { return NoSoldierLeft(); })) << bot.activity();
    EXPECT_EQ(playerKills, 2);
    EXPECT_FALSE(BotSenses::Player()->IsDead());
    const CCTVCamera* head = cctv->GetComponentInChildren<CCTVCamera>(true);
    ASSERT_NE(head, nullptr);
    EXPECT_LE(head->hitPoints, 0.0f) << "the camera was left watching";
}

// The bot learns its scatter from where its shots land: shots all landing 1 degree off read as
// a cone of about 1.4 degrees, the prior gives way, and each way of shooting keeps its own.
TEST(BotSpreadEstimateTest, LearnsTheConeFromTheShotsSeen) {
    BotSpreadEstimate estimate;
    const int gun = 0;
    BotSpreadEstimate::Way rested{&gun, false, false, false, false};
    BotSpreadEstimate::Way hasty{&gun, false, false, true, false};
    EXPECT_FLOAT_EQ(estimate.Spread(rested), estimate.priorSpread);
    EXPECT_GT(estimate.Spread(hasty), estimate.Spread(rested));
    for (int i = 0; i < 40; ++i) estimate.Add(rested, 0.2f);
    EXPECT_NEAR(estimate.Spread(rested), 0.2f * std::sqrt(2.0f), 0.05f);
    for (int i = 0; i < 40; ++i) estimate.Add(hasty, 3.0f);
    EXPECT_NEAR(estimate.Spread(hasty), 3.0f * std::sqrt(2.0f), 0.2f);
    EXPECT_NEAR(estimate.Spread(rested), 0.2f * std::sqrt(2.0f), 0.05f);
    EXPECT_EQ(estimate.Seen({&gun, true, false, false, false}), 0);
}

// Every guard post of each map of the game manned: the bot clears them all from a start point,
// through the streets, stairs and decks of the map's navmesh.
struct BotOnMaps : BotArena, ::testing::WithParamInterface<maps::EnvironmentId> {};

TEST_P(BotOnMaps, ClearsEveryGuardPost) {
    map = GetParam();
    for (const maps::MapSpot& spot : maps::Spots(*map)) {
        if (spot.kind == maps::SpotKind::Post) soldiers.push_back(spot.position());
        if (spot.kind == maps::SpotKind::PlayerStart && start == glm::vec3(0.0f, 0.0f, -20.0f)) start = spot.position();
    }
    ASSERT_FALSE(soldiers.empty());
    Load();
    PlaythroughBot bot(5);
    ASSERT_TRUE(Play(bot, 400.0f, [] { return NoSoldierLeft(); })) << bot.activity();
    EXPECT_EQ(playerKills, static_cast<int>(soldiers.size()));
}

// The names become part of the test names, so each must be unique and made of letters, digits and
// underscores only.
INSTANTIATE_TEST_SUITE_P(Maps, BotOnMaps,
                         ::testing::Values(maps::EnvironmentId::Desert, maps::EnvironmentId::City,
                                           maps::EnvironmentId::Arabic, maps::EnvironmentId::Ship),
                         [](const auto& info) { return std::string(maps::EnvironmentName(info.param)); });

TEST_F(BotArena, ReportsAnEnemyItCannotReach) {
    // A closed pen in the middle of the yard.
    extra = [](platform::Scene& scene) {
        Object& pen = scene.CreateObject("Pen");
        pen.AddComponent<platform::NavGeometryMark>().area = platform::NavArea::Obstacle;
        for (float side : {-1.0f, 1.0f}) {
            Box(pen, {side * 4.0f, 3.0f, 10.0f}, {1.0f, 6.0f, 9.0f});
            Box(pen, {0.0f, 3.0f, 10.0f + side * 4.0f}, {9.0f, 6.0f, 1.0f});
        }
    };
    soldiers = {{0.0f, 0.0f, 10.0f}};
    start = {0.0f, 0.0f, -8.0f}; // the pen shows on the minimap over its walls
    Load();
    PlaythroughBot bot(7);
    EXPECT_FALSE(Play(bot, 20.0f, [] { return NoSoldierLeft(); }));
    EXPECT_NE(bot.activity().find("no path to it"), std::string::npos) << bot.activity();
}

// ---- a level of the game ----

struct BotMission : ::testing::Test {
    platform::testing::EngineFixtureReset reset;
    BotMission() {
        platform::Prefs::Close();
        platform::Time::Reset();
        platform::Time::SetTimeScale(1.0f);
        InputState::Main().Clear();
        content::InstallGameHooks();
        Engine::Get().SetBuildList(content::BuildList());
        MissionData::Set(MissionData::Load(BLACKLINE_CONTENT_DATA_DIR));
    }
    ~BotMission() override {
        // The time scale is put back as well, so a mission that changed it cannot slow or stop the
        // next test.
        InputState::Main().Clear();
        platform::Prefs::Close();
        platform::Time::SetTimeScale(1.0f);
    }
    void Start(int level) {
        platform::Prefs::SetInt("Desert", 1);
        // ChooseMission answers with an empty string when the level can be played; any other text
        // fails the check and the scene is not loaded.
        ASSERT_EQ(content::ChooseMission(1, level), "");
        Engine::Get().LoadSceneNow(content::MissionSceneIndex());
    }
};

TEST_F(BotMission, WinsTheFirstLevelPressingTheBriefingOk) {
    Start(0);
    PlaythroughBot bot(1);
    // Stops on any end of the level, so a lost mission shows up at the next check as a wrong state
    // and not as a time out.
    ASSERT_TRUE(Play(bot, 120.0f, [] { return BotSenses::State() != MissionState::Playing; })) << bot.activity();
    EXPECT_EQ(BotSenses::State(), MissionState::Won);
    EXPECT_GE(bot.briefingPresses(), 1);
    EXPECT_EQ(BotSenses::CountedKills(), 2);
}

// Level 4 of campaign 1 in the city asks for six soldiers, as in the desert; the bot gets all six
// (and the waves' three) before the level counts as won, and its line says so.
TEST_F(BotMission, WinsACityLevelWithItsWholeKillTarget) {
    BotSettings settings;
    settings.environment = "City";
    settings.timeoutSeconds = 600.0;
    const BotLevelResult r = BotSession::PlayLevel({1, 4}, settings, [] {
        Engine::Get().Frame(kFrame);
        InputState::Main().EndFrame();
        return true;
    });
    ASSERT_TRUE(r.won()) << r.Line();
    EXPECT_EQ(r.killTarget, 6);
    EXPECT_EQ(r.kills, 6);
    EXPECT_TRUE(r.targetReached());
    EXPECT_NE(r.Line().find("kills 6/6, health"), std::string::npos) << r.Line();
    EXPECT_EQ(platform::Prefs::GetInt("City"), 1);
    EXPECT_EQ(platform::Prefs::GetInt("Desert"), 0);
}

TEST(BotReport, AWinShortOfTheKillTargetSaysSo) {
    BotLevelResult r;
    r.level = {1, 4};
    r.environment = "City";
    r.state = MissionState::Won;
    r.kills = 1;
    r.killTarget = 6;
    EXPECT_FALSE(r.targetReached());
    EXPECT_NE(r.Line().find("kills 1/6, health 0; short of the kill target"), std::string::npos) << r.Line();
    r.state = MissionState::FailedByDeath;
    r.killsLeft = 5;
    EXPECT_NE(r.Line().find("kills 1/6 (5 still needed)"), std::string::npos) << r.Line();
}

TEST_F(BotMission, UsesAMedicalKitWhenHurt) {
    Start(0);
    PlaythroughBot bot(1);
    Play(bot, 8.0f,
         [] { return BotSenses::BriefingOkButton() == nullptr && BotSenses::Player() && LivingSoldiers() > 0; });
    PlayerAvatar* player = BotSenses::Player();
    ASSERT_NE(player, nullptr);
    platform::Prefs::SetInt("MediaKitsReset", 1);
    player->ApplyDamage(80.0f);
    ASSERT_TRUE(Play(bot, 3.0f, [player] { return player->hitPoints > 100.0f; })) << bot.activity();
    EXPECT_EQ(platform::Prefs::GetInt("MediaKitsReset"), 0);
    // None left: the next wound is borne (a pickup on its way may mend some, never past the full
    // hit points the HUD's kit gives beyond).
    player->SetHitPoints(20.0f);
    Play(bot, 2.0f, [] { return false; });
    EXPECT_LE(player->hitPoints, player->maximumHitPoints);
    EXPECT_EQ(platform::Prefs::GetInt("MediaKitsReset"), 0);
}

TEST_F(BotMission, PlantsTheBombsAndLeavesByTheHelipadWhenKillsCannotEndTheLevel) {
    // Level 3 has two bomb sites and a helipad; with a kill target out of reach only they end it.
    Start(3);
    ObjectiveHandler* objectives = ObjectiveHandler::instance.get();
    ASSERT_NE(objectives, nullptr);
    // The index is the level number given to Start; it is set after the load, on the handler of
    // the running scene.
    objectives->TotalKillCount[3] = 999;
    PlaythroughBot bot(1);
    ASSERT_TRUE(Play(bot, 300.0f, [] { return BotSenses::Escaped(); })) << bot.activity();
    int planted = 0;
    // Goes through every bomb site in the scene, so one bomb planted twice cannot pass for two.
    for (BombAction* site : platform::FindObjectsOfType<BombAction>()) planted += site->bombPlantedDone ? 1 : 0;
    EXPECT_EQ(planted, 2);
    EXPECT_EQ(BotSenses::State(), MissionState::Won) << "leaving by the helipad wins the level";
}

}  // namespace
