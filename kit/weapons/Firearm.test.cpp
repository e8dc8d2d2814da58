/*
 * Checks weapons and explosions in small scenes with a floor, a player rig and, where needed,
 * target characters at known places. Tests call Start to build the scene, change the weapon's
 * numbers where an exact outcome is wanted, then fire and step game time with Frames or Seconds.
 * Results are read from hit points, ammunition, saved preferences, published events and object
 * positions. Positions are chosen so that the expected damage can be worked out by hand.
 */
#include "kit/weapons/Firearm.h"

#include "kit/characters/HealthComponent.h"
#include "kit/KitEvents.h"
#include "kit/characters/HitBoxRelay.h"
#include "kit/effects/FadingDecal.h"
#include "kit/effects/KitSounds.h"
#include "kit/player/PlayerTestRig.h"
#include "kit/weapons/Blast.h"
#include "kit/weapons/Grenade.h"
#include "platform/audio/SoundBank.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/SceneEvents.h"

#include <gtest/gtest.h>

using namespace kittest;
using platform::Object;

namespace {

// A character at `at` with a body box and a head sphere on parts that relay with their factors.
HealthComponent& Soldier(platform::Scene& s, const std::string& name, glm::vec3 at) {
    // The body box spans heights 0.7 to 1.5 and the head sphere 1.55 to 1.85. They do not overlap,
    // so the height aimed at decides which part is hit.
    Object& root = s.CreateObject(name);
    root.transform().SetPosition(at);
    auto& health = root.AddComponent<HealthComponent>();
    health.bodyRemoveDelay = -1.0f;
    Object& body = root.CreateChild("Spine3");
    body.tag = "HitBox";
    body.transform().SetLocalPosition({0.0f, 1.1f, 0.0f});
    body.AddComponent<platform::BoxCollider>().size = {0.5f, 0.8f, 0.3f};
    body.AddComponent<HitBoxRelay>().damageMultiplier = 1.0f;
    Object& head = root.CreateChild("NeckHead");
    head.tag = "HitBox";
    head.transform().SetLocalPosition({0.0f, 1.7f, 0.0f});
    head.AddComponent<platform::SphereCollider>().radius = 0.15f;
    head.AddComponent<HitBoxRelay>().damageMultiplier = 4.0f;
    return health;
}

// A gun that shoots exactly where it is aimed, for shots with known outcomes.
Firearm& SteadyGun(PlayerRig& rig) {
    Firearm& gun = *rig.arsenal->FirearmAt(0);
    // baseSpread must be zero along with currentSpread, because recovery in OnUpdate pulls the
    // cone back to the base.
    gun.baseSpread = gun.maxSpread = gun.spreadPerShot = gun.currentSpread = 0.0f;
    gun.moveSpread = gun.airSpread = 0.0f;
    gun.damage = 10.0f;
    return gun;
}

// Start fills the rig, so it must run before the rig is used. It can be called again within one
// test to load a fresh scene, and pointers into the earlier scene should then be dropped. The
// extra builder runs after the floor and the player exist.
struct FirearmTest : KitScene {
    PlayerRig rig;
    void Start(const std::string& weapon, std::function<void(platform::Scene&)> more = {}) {
        Load([this, weapon, more](platform::Scene& s) {
            Box(s, "Floor", {0.0f, -0.5f, 0.0f}, {60.0f, 1.0f, 60.0f});
            rig = BuildPlayer(s, {weapon});
            if (more) more(s);
        });
        // Tests may fire before a single frame has run, so the physics world is brought up to date
        // with the placed objects here.
        platform::Physics::SyncTransforms();
    }
};

TEST_F(FirearmTest, ShotsFromKnownPositionsHitWhatTheyAimAtThroughTheirPartFactor) {
    struct Case {
        const char* name;
        glm::vec3 aimAt;
        bool wall;
        float hitPointsLeft;
    };
    const Case cases[] = {
        {"head", {0.0f, 1.7f, 10.0f}, false, 60.0f},   // 10 x 4
        {"body", {0.0f, 1.1f, 10.0f}, false, 90.0f},   // 10 x 1
        {"miss", {0.0f, 3.5f, 10.0f}, false, 100.0f},  // over the head
        {"wall", {0.0f, 1.1f, 10.0f}, true, 100.0f},   // a wall halfway stops it
    };
    // A new scene per case gives full hit points, a full magazine and no marks left from the shot
    // before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HealthComponent* target = nullptr;
        Start("m4", [&](platform::Scene& s) {
            target = &Soldier(s, "Soldier", {0.0f, 0.0f, 10.0f});
            if (c.wall) Box(s, "Wall", {0.0f, 1.5f, 5.0f}, {4.0f, 3.0f, 0.3f});
        });
        Firearm& gun = SteadyGun(rig);
        rig.camera->LookAtPoint(c.aimAt);
        ASSERT_TRUE(gun.Fire());
        EXPECT_FLOAT_EQ(target->hitPoints, c.hitPointsLeft);
        // One round goes whatever the bullet meets, the miss included.
        EXPECT_EQ(gun.ammo, gun.bulletsPerClip - 1);
        if (c.wall) {
            // The wall keeps the mark.
            Object* wall = platform::Find("Wall");
            ASSERT_NE(wall, nullptr);
            EXPECT_NE(wall->GetComponentInChildren<FadingDecal>(), nullptr);
        }
    }
}

TEST_F(FirearmTest, SpreadGrowsWithFiringAndMovingAndRecoversWhenSettled) {
    Start("m4");
    Firearm& gun = *rig.arsenal->CurrentFirearm();
    const float settled = gun.EffectiveSpread();
    // This holds only while the player stands still on the ground; movement or air would add to
    // the base.
    EXPECT_FLOAT_EQ(settled, gun.baseSpread);
    rig.camera->LookAtPoint({0.0f, 1.6f, 50.0f});
    float last = settled;
    for (int shot = 0; shot < 4; ++shot) {
        ASSERT_TRUE(gun.Fire()) << shot;
        // Strict growth over four shots requires that maxSpread is not reached by then.
        EXPECT_GT(gun.EffectiveSpread(), last) << shot;
        last = gun.EffectiveSpread();
        Seconds(gun.fireInterval);
    }
    for (int shot = 0; shot < 30; ++shot) {
        // The result is not asserted, because the magazine may run dry within these pulls and the
        // reload then refuses shots.
        gun.Fire();
        Seconds(gun.fireInterval);
    }
    EXPECT_LE(gun.currentSpread, gun.maxSpread);
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(gun.currentSpread, gun.baseSpread) << "settles back";

    // Crouched and zoomed it is tighter; running it is wider.
    rig.motor->SetStance(PlayerMotor::Stance::Crouching);
    // Read without a frame in between: the spread follows the stance asked for, not the capsule
    // height, which changes gradually.
    EXPECT_LT(gun.EffectiveSpread(), settled);
    rig.motor->SetStance(PlayerMotor::Stance::Standing);
    rig.motor->zoomed = true;
    EXPECT_LT(gun.EffectiveSpread(), settled);
    rig.motor->zoomed = false;
    platform::InputState::Main().SetAxis(platform::InputState::kMoveY, 1.0f);
    Seconds(0.5f);
    // More than half of moveSpread means the player has passed half the running pace; half a
    // second is ample at the motor's default acceleration.
    EXPECT_GT(gun.EffectiveSpread(), settled + gun.moveSpread * 0.5f);
}

TEST_F(FirearmTest, MagazineReserveAndReloadRunInGameTime) {
    Start("m4");
    Firearm& gun = *rig.arsenal->CurrentFirearm();
    // Small numbers make the arithmetic visible: a magazine of 3 and 5 spare give one full reload
    // and one of 2.
    gun.bulletsPerClip = 3;
    gun.ammo = 3;
    gun.reserveAmmo = 5;
    gun.reloadTime = 1.0f;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(gun.Fire());
        // The extra hundredth keeps the next shot from being refused over rounding at the edge of
        // the interval.
        Seconds(gun.fireInterval + 0.01f);
    }
    EXPECT_EQ(gun.ammo, 0);
    EXPECT_TRUE(gun.reloading) << "an empty magazine reloads by itself";
    EXPECT_FALSE(gun.Fire()) << "no shot while reloading";
    // Half speed: the reload takes two seconds of frames.
    platform::Time::SetTimeScale(0.5f);
    // At half speed 1.6 s add 0.8 s of game time to the short wait after the third shot, still
    // below the 1 s reload. The next 0.6 s add 0.3 s and carry it past the end.
    Seconds(1.6f);
    EXPECT_TRUE(gun.reloading);
    EXPECT_EQ(gun.ammo, 0);
    Seconds(0.6f);
    EXPECT_FALSE(gun.reloading);
    EXPECT_EQ(gun.ammo, 3);
    // Three of the five spare rounds went into the magazine.
    EXPECT_EQ(gun.reserveAmmo, 2);
    // The last two spare rounds, then the gun stays dry.
    platform::Time::SetTimeScale(1.0f);
    gun.ammo = 0;
    ASSERT_TRUE(gun.Reload());
    Seconds(1.1f);
    // The reload wants 3 rounds but only 2 are left, so the magazine ends part full.
    EXPECT_EQ(gun.ammo, 2);
    EXPECT_EQ(gun.reserveAmmo, 0);
    gun.ammo = 0;
    EXPECT_FALSE(gun.Reload());
    EXPECT_FALSE(gun.Fire());
}

TEST_F(FirearmTest, RateOfFireHoldsAtFullSpeedAndNothingFiresFrozen) {
    Start("m4");
    Firearm& gun = *rig.arsenal->CurrentFirearm();
    gun.reserveAmmo = 500;
    // A magazine larger than the second can use up keeps a reload from interrupting the count.
    gun.bulletsPerClip = gun.ammo = 200;
    rig.camera->LookAtPoint({0.0f, 1.6f, 50.0f});
    int shots = 0;
    for (int frame = 0; frame < 30; ++frame) {  // one second, the trigger pulled every frame
        shots += gun.Fire();
        Frames(1);
    }
    // An interval of 0.1 s gives 10. Shots can only fall on frames, so one either way is allowed.
    const int expected = static_cast<int>(1.0f / gun.fireInterval);
    EXPECT_GE(shots, expected - 1);
    EXPECT_LE(shots, expected + 1);
    platform::Time::SetTimeScale(0.0f);
    int frozen = 0;
    for (int frame = 0; frame < 30; ++frame) {
        frozen += gun.Fire();
        Frames(1);
    }
    EXPECT_EQ(frozen, 0);
    // Refused pulls must not be counted as shots.
    EXPECT_EQ(gun.shotsFired, shots);
}

TEST_F(FirearmTest, EveryLoudShotIsHeardAndSilencedOnesAreNot) {
    for (const char* weapon : {"m4", "silencedpistol"}) {
        SCOPED_TRACE(weapon);
        Start(weapon);
        std::vector<NoiseEvent> heard;
        platform::SceneEvents::Subscribe<NoiseEvent>(*rig.avatar, [&](const NoiseEvent& e) { heard.push_back(e); });
        Firearm& gun = *rig.arsenal->CurrentFirearm();
        rig.camera->LookAtPoint({0.0f, 1.6f, 50.0f});
        ASSERT_TRUE(gun.Fire());
        // No frame passes between the shot and this line, so the two times must match.
        EXPECT_FLOAT_EQ(gun.shootStartTime, platform::Time::time());
        if (gun.silentShots) {
            EXPECT_TRUE(heard.empty());
        } else {
            // One pull makes one noise, not one at the shot and another at the impact.
            ASSERT_EQ(heard.size(), 1u);
            EXPECT_TRUE(heard[0].fromPlayer);
            EXPECT_FLOAT_EQ(heard[0].loudness, gun.noiseRadius);
            EXPECT_EQ(heard[0].source.get(), rig.player);
        }
    }
}

// Each kind of gun sounds like itself: its own report, made once and kept in the sound bank.
TEST_F(FirearmTest, EachKindOfGunHasItsOwnReport) {
    Start("pistol");
    platform::SoundBank::AddSynthesised();  // the platform's own "Gunshot" and "SilencedShot"
    Firearm& gun = *rig.arsenal->FirearmAt(0);
    const struct {
        WeaponKind kind;
        bool silenced;
        std::string_view report;
    } cases[] = {
        {WeaponKind::Pistol, false, KitSounds::kPistolShot}, {WeaponKind::Smg, false, KitSounds::kSmgShot},
        {WeaponKind::Rifle, false, "Gunshot"},               {WeaponKind::MachineGun, false, "Gunshot"},
        {WeaponKind::Shotgun, false, KitSounds::kShotgunShot}, {WeaponKind::Sniper, false, KitSounds::kSniperShot},
        {WeaponKind::Sniper, true, "SilencedShot"},
    };
    std::vector<std::shared_ptr<const platform::AudioClip>> clips;
    for (const auto& c : cases) {
        // One gun is enough for the whole table, since ReportName looks only at the kind and the
        // silencer flag.
        gun.kind = c.kind;
        gun.silentShots = c.silenced;
        EXPECT_EQ(gun.ReportName(), c.report);
        auto clip = KitSounds::Get(gun.ReportName());
        ASSERT_NE(clip, nullptr) << c.report;
        // This compares pointers, not sound data: asking again must give the very same clip.
        EXPECT_EQ(platform::SoundBank::Find(c.report), clip) << "kept, not made again";
        clips.push_back(clip);
    }
    // Light guns are short and dry; heavy ones ring on: the share of a report's energy after its
    // first 0.15 s, and its length, grow from the SMG to the sniper rifle.
    const auto late = [](const platform::AudioClip& clip) {
        // The sample index 0.15 s into the clip; at 44,100 samples per second that would be 6,615.
        const std::size_t split = static_cast<std::size_t>(0.15 * clip.SampleRate());
        double early = 0.0, after = 0.0;
        // Energy is the sum of squared samples, gathered separately before and after the split, so
        // the result is a share between 0 and 1 that does not depend on loudness.
        for (std::size_t i = 0; i < clip.SampleCount(); ++i)
            (i < split ? early : after) += double(clip.Samples()[i]) * clip.Samples()[i];
        return after / (early + after);
    };
    // The indices follow the order of the table above; index 3, the machine gun, shares the
    // rifle's report and is skipped. A row added in the middle would shift them.
    const auto &pistol = *clips[0], &smg = *clips[1], &rifle = *clips[2], &shotgun = *clips[4], &sniper = *clips[5];
    EXPECT_LT(late(smg), late(pistol));
    EXPECT_LT(late(pistol), late(shotgun));
    EXPECT_LT(late(pistol), late(sniper));
    EXPECT_LT(smg.SampleCount(), pistol.SampleCount());
    EXPECT_GT(shotgun.SampleCount(), rifle.SampleCount());
    EXPECT_GT(sniper.SampleCount(), shotgun.SampleCount());
}

TEST_F(FirearmTest, ABlastHurtsWithDistanceAndNotBehindAWall) {
    HealthComponent *near = nullptr, *far = nullptr, *covered = nullptr, *outside = nullptr;
    Start("grenade", [&](platform::Scene& s) {
        // Body centres lie about 2.15 m from the blast for Near and 5.06 m for Far and Covered,
        // all within 7 m. Covered has the wall between, and Outside stands 8 m off, beyond the
        // radius.
        near = &Soldier(s, "Near", {2.0f, 0.0f, 20.0f});
        far = &Soldier(s, "Far", {-5.0f, 0.0f, 20.0f});
        covered = &Soldier(s, "Covered", {0.0f, 0.0f, 25.0f});
        outside = &Soldier(s, "Outside", {0.0f, 0.0f, 12.0f});
        Box(s, "Wall", {0.0f, 1.5f, 23.0f}, {6.0f, 3.0f, 0.4f});
    });
    const Blast::Result r = Blast::Apply({0.0f, 0.3f, 20.0f}, 7.0f, 100.0f, {}, true);
    EXPECT_EQ(r.damaged, 2);
    EXPECT_EQ(r.shielded, 1);
    EXPECT_LT(near->hitPoints, far->hitPoints) << "nearer is hurt more";
    EXPECT_LT(far->hitPoints, 100.0f);
    EXPECT_FLOAT_EQ(covered->hitPoints, 100.0f);
    EXPECT_FLOAT_EQ(outside->hitPoints, 100.0f);
    // Each character once, although two of its parts were in reach: 100 x (1 - d/7) for its nearest.
    EXPECT_GT(near->hitPoints, 0.0f);
}

// A blast whose damage sets off a second one (a handler's chain explosion) before it is done still
// hurts each character in its own reach once.
TEST_F(FirearmTest, ABlastSetOffInsideAnotherLeavesTheFirstOnesReckoningAlone) {
    HealthComponent *near = nullptr, *barrel = nullptr;
    Start("grenade", [&](platform::Scene& s) {
        // The distances set the order: Near's body, then Barrel's body, which sets off the second
        // blast, then Near's head. If the inner call disturbed the outer one's list of finished
        // characters, Near would be hurt a second time by its head.
        near = &Soldier(s, "Near", {2.0f, 0.0f, 20.0f});      // body 2.15 m from the centre, head 2.44 m
        barrel = &Soldier(s, "Barrel", {-2.2f, 0.0f, 20.0f}); // body 2.34 m: between the two
    });
    int chained = 0;
    platform::SceneEvents::Subscribe<DamageEvent>(*rig.avatar, [&](const DamageEvent& e) {
        // The counter rises only for damage to Barrel, and only the first such event sets off the
        // second blast, so the chain cannot run on. A final count of 1 also shows that Barrel was
        // hurt once.
        if (e.health != barrel || chained++) return;
        Blast::Apply({0.0f, 0.3f, -20.0f}, 3.0f, 50.0f, {}, false); // far off: reaches no one
    });
    const glm::vec3 centre{0.0f, 0.3f, 20.0f};
    const Blast::Result r = Blast::Apply(centre, 7.0f, 100.0f, {}, true);
    EXPECT_EQ(chained, 1);
    EXPECT_EQ(r.damaged, 2);
    const float bodyDistance = glm::distance(glm::vec3(2.0f, 1.1f, 20.0f), centre);
    // Damage is 100 x (1 - d/7), so what remains of 100 points is 100 x d/7: about 30.8 for 2.154
    // m.
    EXPECT_NEAR(near->hitPoints, 100.0f * bodyDistance / 7.0f, 0.01f) << "hurt once, by its nearest part";
}

TEST_F(FirearmTest, AThrownGrenadeExplodesOnItsFuseAndSpendsTheSavedCount) {
    platform::Prefs::SetInt("bombshomb", 2);
    platform::Prefs::DeleteKey("Amoo");
    HealthComponent* target = nullptr;
    // Beside the throw's path, a few metres past where it lands.
    Start("grenade", [&](platform::Scene& s) { target = &Soldier(s, "Target", {2.0f, 0.0f, 7.5f}); });
    // The arsenal is told that its first slot holds the grenades, the same slot the test takes its
    // weapon from.
    rig.arsenal->grenadePosition = 0;
    Firearm& grenades = *rig.arsenal->FirearmAt(0);
    grenades.ammo = 2;
    int explosions = 0;
    platform::SceneEvents::Subscribe<ExplosionEvent>(*rig.avatar, [&](const ExplosionEvent&) { ++explosions; });
    rig.camera->SetLook(0.0f, -50.0f);
    ASSERT_TRUE(grenades.Throw());
    EXPECT_EQ(grenades.ammo, 1);
    EXPECT_EQ(platform::Prefs::GetInt("bombshomb"), 1);
    // A grenade is still left, so it is the timer that refuses this throw.
    EXPECT_FALSE(grenades.Throw()) << "one throw per interval";
    // The checks stand 0.3 s either side of the fuse time, so the explosion must come neither
    // early nor late.
    Seconds(grenades.fuseTime - 0.3f);
    EXPECT_EQ(explosions, 0);
    Seconds(0.6f);
    EXPECT_EQ(explosions, 1);
    EXPECT_LT(target->hitPoints, 100.0f);
    Seconds(grenades.fireInterval);
    ASSERT_TRUE(grenades.Throw());
    EXPECT_EQ(platform::Prefs::GetInt("bombshomb"), 0);
    // The throw that empties the supply also sets this second key, which was deleted at the start.
    EXPECT_EQ(platform::Prefs::GetInt("Amoo"), 1);
    Seconds(grenades.fireInterval);
    EXPECT_FALSE(grenades.Throw()) << "none left";
    // A refused throw must not take the saved count below zero.
    EXPECT_EQ(platform::Prefs::GetInt("bombshomb"), 0);
}

TEST_F(FirearmTest, AGrenadeBouncesOffTheFloor) {
    Start("grenade");
    // The 10 s fuse outlasts the 40 frames, so the grenade does not explode while it is watched.
    Grenade& g = Grenade::Spawn({3.0f, 2.0f, 3.0f}, {0.0f, -9.0f, 0.0f}, 10.0f, 100.0f, 7.0f, {});
    float lowest = 10.0f, bounce = 0.0f;
    for (int f = 0; f < 40; ++f) {
        Frames(1);
        const float y = g.transform().position().y;
        lowest = std::min(lowest, y);
        // While the grenade falls, lowest follows it and the difference stays 0; only a rise after
        // the lowest point counts as a bounce.
        bounce = std::max(bounce, y - lowest);
    }
    EXPECT_LT(lowest, 0.15f) << "it reached the floor";
    EXPECT_GT(bounce, 0.3f) << "and came up again";
}

}  // namespace
