/*
 * Exercises the kit's health, player, weapon and level loading components in a running engine. The
 * fixture registers three tiny scenes and starts in A; tests add their own objects, subscribe
 * through Recorder components and step frames by hand where a result needs time. Events are
 * dispatched during the call that publishes them, so their effects are checked without stepping.
 */
#include "kit/weapons/Firearm.h"
#include "kit/characters/HealthComponent.h"
#include "kit/KitEvents.h"
#include "kit/LevelLoader.h"
#include "kit/player/PlayerAvatar.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneEvents.h"
#include "platform/scene/TestComponents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 30.0f;

void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Get().Frame(kFrame);
}

struct KitTest : ::testing::Test {
    platform::testing::EngineFixtureReset reset;
    std::vector<std::string> calls;
    KitTest() {
        Engine::Get().SetBuildList({{"A", [](Scene& s) { s.CreateObject("InA"); }},
                                    {"B", [](Scene& s) { s.CreateObject("InB"); }},
                                    {"C", [](Scene& s) { s.CreateObject("InC"); }}});
        Engine::Get().LoadSceneNow(0);
    }
    // A component of the scene that listens; its subscriptions end with it.
    static platform::testing::Recorder& Listener(const std::string& name) {
        // Every listener gets an object of its own, so a test can end one subscription by
        // destroying that object.
        return CreateObject(name).AddComponent<platform::testing::Recorder>();
    }
};

TEST_F(KitTest, HealthDiesOnceAndRemovesTheBody) {
    Object& npc = CreateObject("Soldier(Clone)");
    HealthComponent& health = npc.AddComponent<HealthComponent>();
    health.hitPoints = 100.0f;
    health.bodyRemoveDelay = 1.0f;
    Object& shooter = CreateObject("Shooter");
    auto& listener = Listener("Listener");
    SceneEvents::Subscribe<DamageEvent>(listener, [&](const DamageEvent& hit) {
        // Publishing comes before the subtraction, so this logs the hit points from before the
        // hit.
        calls.push_back("damage " + std::to_string(int(hit.health->hitPoints)) + (hit.byPlayer ? " player" : " npc"));
        if (hit.isExplosion) hit.damage *= 2.0f;
    });
    SceneEvents::Subscribe<DeathEvent>(listener, [&](const DeathEvent& death) {
        calls.push_back("death " + death.victim->name + " by " + (death.attacker ? death.attacker->name : "?"));
    });
    Frames(1);
    // 20 doubled is 40, leaving 60; the next hit of 60 is no explosion, stays as it is and brings
    // the total to exactly 0, which counts as dead.
    health.ApplyDamage(20.0f, {0, 0, 1}, {0, 0, -5}, &shooter, false, true);  // the hook doubles it
    EXPECT_FLOAT_EQ(health.hitPoints, 60.0f);
    EXPECT_FALSE(health.IsDead());
    health.ApplyDamage(60.0f, {0, 0, 1}, {0, 0, -5}, &shooter, true, false);
    EXPECT_TRUE(health.IsDead());
    health.ApplyDamage(10.0f, {0, 0, 1}, {0, 0, -5}, &shooter, true, true);  // a dead body takes nothing
    EXPECT_FLOAT_EQ(health.hitPoints, 0.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"damage 100 npc", "damage 60 player", "death Soldier(Clone) by Shooter"}));
    Ref<Object> body(&npc);
    // 25 frames are about 0.83 s, short of the 1 s delay; the 10 after them bring it to about 1.17
    // s.
    Frames(25);
    EXPECT_TRUE(body);
    Frames(10);
    EXPECT_FALSE(body);
}

TEST_F(KitTest, PlayerDeathHookAndRevival) {
    Object& o = CreateObject("Player");
    PlayerAvatar& player = o.AddComponent<PlayerAvatar>();
    EXPECT_EQ(PlayerAvatar::instance.get(), &player);
    int deaths = 0;
    SceneEvents::Subscribe<DeathEvent>(Listener("Listener"), [&](const DeathEvent& death) {
        EXPECT_TRUE(death.victimIsPlayer);
        EXPECT_EQ(death.victim, &o);
        ++deaths;
    });
    // From 100 hit points, 99 leaves 1 and no death, the next 1 reaches 0, and the 50 is ignored
    // because the player is already dead.
    player.ApplyDamage(99.0f);
    EXPECT_EQ(deaths, 0);
    player.ApplyDamage(1.0f);
    player.ApplyDamage(50.0f);
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(player.IsDead());
    // Going above 0 clears the dead flag, which makes a second DeathEvent possible.
    player.SetHitPoints(3000.0f);
    EXPECT_FALSE(player.IsDead());
    player.ApplyDamage(3000.0f);
    EXPECT_EQ(deaths, 2);
    Destroy(o);
    EXPECT_FALSE(PlayerAvatar::instance);
}

TEST_F(KitTest, FirearmShowsItsPictureWhenEnabledAndKeepsItsAmmo) {
    std::vector<std::string> shown;
    SceneEvents::Subscribe<WeaponEnabledEvent>(
        Listener("Hud"), [&](const WeaponEnabledEvent& e) { shown.push_back(e.weapon->weaponPicture.name); });
    Object& rifle = CreateObject("Rifle");
    // Both weapons start inactive because enabling publishes the event at once, and the picture
    // has to be set by then.
    rifle.SetActive(false);
    Firearm& gun = rifle.AddComponent<Firearm>();
    gun.weaponPicture = ui::Sprite::FromTexture("rifle");
    gun.ammo = 5;
    gun.maxAmmo = 8;
    Object& grenades = CreateObject("Grenades");
    grenades.SetActive(false);
    grenades.AddComponent<Firearm>().weaponPicture = ui::Sprite::FromTexture("grenade");
    rifle.SetActive(true);
    grenades.SetActive(true);
    // The grenades are current by now, so switching the rifle off leaves them so; switching it on
    // again makes the rifle current and publishes a third event.
    rifle.SetActive(false);
    rifle.SetActive(true);
    EXPECT_EQ(shown, (std::vector<std::string>{"rifle", "grenade", "rifle"}));
    EXPECT_EQ(Firearm::current.get(), &gun);
    EXPECT_EQ(gun.AddAmmo(10), 3);
    EXPECT_EQ(gun.ammo, 8);
    gun.ammo = 1;
    EXPECT_TRUE(gun.SpendRound());
    EXPECT_FALSE(gun.SpendRound());
    EXPECT_EQ(gun.ammo, 0);
}

TEST_F(KitTest, EveryListenerHearsADeathInOrderAndADestroyedOneNothing) {
    Object& npc = CreateObject("Soldier(Clone)");
    HealthComponent& health = npc.AddComponent<HealthComponent>();
    health.bodyRemoveDelay = -1.0f;
    auto hear = [&](const std::string& name) {
        // The name is captured by value because the parameter is gone when the handler runs.
        SceneEvents::Subscribe<DeathEvent>(Listener(name), [this, name](const DeathEvent& death) {
            calls.push_back(name + " heard " + death.victim->name);
        });
    };
    hear("accounting");
    hear("objectives");
    hear("gone");
    hear("hud");
    Destroy(*Find("gone"));
    health.ApplyDamage(500.0f, {0, 0, 1}, {0, 0, 0}, nullptr, true, false);
    EXPECT_EQ(calls, (std::vector<std::string>{"accounting heard Soldier(Clone)", "objectives heard Soldier(Clone)",
                                               "hud heard Soldier(Clone)"}));
}

TEST_F(KitTest, ADamageListenerChangesWhatThePlayerTakes) {
    PlayerAvatar& player = CreateObject("Player").AddComponent<PlayerAvatar>();
    SceneEvents::Subscribe<DamageEvent>(Listener("Armour"), [](const DamageEvent& hit) {
        if (hit.targetIsPlayer) hit.damage *= 0.5f;
    });
    // Halved to 30, which leaves 70; the later 140 becomes 70 and brings exactly 0.
    player.ApplyDamage(60.0f);
    EXPECT_FLOAT_EQ(player.hitPoints, 70.0f);
    EXPECT_FALSE(player.IsDead());
    player.ApplyDamage(140.0f);
    EXPECT_TRUE(player.IsDead());
}

TEST_F(KitTest, LevelLoaderLoadsBehindItsScreen) {
    // A refused name must leave no loading state behind, or the next request would be refused too.
    EXPECT_FALSE(LevelLoader::Load("Nowhere"));
    ASSERT_TRUE(LevelLoader::Load("B"));
    EXPECT_TRUE(LevelLoader::IsLoading());
    EXPECT_FALSE(LevelLoader::Load("C"));  // one load at a time
    Frames(1);
    EXPECT_NE(Find("LoadingScreen"), nullptr);
    EXPECT_EQ(Engine::Get().activeScene().name(), "A");
    Frames(30);
    EXPECT_EQ(Engine::Get().activeScene().name(), "B");
    // B is already in; the extra frame gives the screen's own update time to see the finished load
    // and remove itself.
    Frames(1);
    EXPECT_EQ(Find("LoadingScreen"), nullptr);
    EXPECT_FALSE(LevelLoader::IsLoading());
}

TEST_F(KitTest, ADirectLoadCancelsTheLoadingScreen) {
    ASSERT_TRUE(LevelLoader::Load("B"));
    Frames(1);
    Engine::Get().LoadScene("C");
    // Long enough for B to have come in had its load not been cancelled, as the test above allows
    // 31 frames for that.
    Frames(40);
    EXPECT_EQ(Engine::Get().activeScene().name(), "C");
    EXPECT_FALSE(LevelLoader::IsLoading());
    // Works only if the cancelled screen gave up its place as the active one.
    ASSERT_TRUE(LevelLoader::Load("A"));
    Frames(40);
    EXPECT_EQ(Engine::Get().activeScene().name(), "A");
}

TEST_F(KitTest, LoaderInASceneLoadsOnStart) {
    LevelLoader& loader = CreateObject("Loader").AddComponent<LevelLoader>();
    // Set before the first frame, since OnStart reads it. The screen that Load creates, not this
    // object, carries the load across the scene change.
    loader.loadOnStart = std::string("C");
    Frames(40);
    EXPECT_EQ(Engine::Get().activeScene().name(), "C");
}

}  // namespace
