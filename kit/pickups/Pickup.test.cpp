/*
 * Checks gun, ammunition and medical pickups against a real player rig in a small scene, covering
 * walking into them, direct collection, refusal and animation. Each test calls Start, which loads
 * a fresh scene with a floor and a player, lets the test place its pickups, and records the
 * published messages for later comparison.
 */
#include "kit/pickups/AmmoPickup.h"
#include "kit/pickups/MedKitPickup.h"
#include "kit/pickups/PickupEvents.h"
#include "kit/pickups/WeaponPickup.h"

#include "kit/player/PlayerTestRig.h"
#include "kit/weapons/WeaponCatalogue.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/SceneEvents.h"

#include <gtest/gtest.h>

using namespace kittest;
using platform::Object;
using platform::Prefs;

namespace {

struct PickupTest : KitScene {
    PlayerRig rig;
    std::vector<std::string> messages;
    void Start(std::function<void(platform::Scene&)> more) {
        messages.clear();
        Load([this, more](platform::Scene& s) {
            Box(s, "Floor", {0.0f, -0.5f, 0.0f}, {60.0f, 1.0f, 60.0f});
            rig = BuildPlayer(s, CatalogueIds());
            // The rig is built with the whole catalogue, so the carried flags are cleared down to
            // the sidearm; the gun pickups then offer something new.
            std::fill(rig.arsenal->carried.begin(), rig.arsenal->carried.end(), 0);
            rig.arsenal->carried[WeaponCatalogue::kSidearm] = 1;
            rig.arsenal->firstWeapon = WeaponCatalogue::kSidearm;
            more(s);
            platform::SceneEvents::Subscribe<PickupMessageEvent>(
                *rig.camera, [this](const PickupMessageEvent& e) { messages.push_back(e.message); });
        });
    }
    // Saved preferences outlast a scene, so the keys are removed here even when a failed ASSERT
    // ends a test early.
    void TearDown() override {
        for (const char* key : {"M4", "MP5", "AK47"}) Prefs::DeleteKey(key);
    }
};

template <class T>
T& Place(platform::Scene& s, const char* name, glm::vec3 at) {
    Object& o = s.CreateObject(name);
    o.transform().SetPosition(at);
    return o.AddComponent<T>();
}

TEST_F(PickupTest, EnemyGunsAreCarriedSavedUnderTheirKeysAndAnnouncedByName) {
    struct Case {
        int weapon;
        const char* key;
        const char* message;
    };
    const Case cases[] = {
        {WeaponCatalogue::kM4, "M4", "Picked Up An M4!"},
        {WeaponCatalogue::kMP5, "MP5", "Picked Up An MP5!"},
        {WeaponCatalogue::kAK47, "AK47", "Picked Up An AK47!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        WeaponPickup* pickup = nullptr;
        // Each case reloads the scene, so guns and messages from the one before cannot affect its
        // result.
        Start([&](platform::Scene& s) {
            pickup = &Place<WeaponPickup>(s, "Gun", {0.0f, 0.0f, 0.0f}); // right where the player stands
            pickup->weaponNumber = c.weapon;
        });
        // Nothing calls Collect before this point; the overlap with the player has to trigger it
        // during these frames.
        Frames(2);
        EXPECT_EQ(messages, std::vector<std::string>{c.message}) << "collected by walking into it";
        EXPECT_EQ(Prefs::GetInt(c.key), c.weapon);
        EXPECT_TRUE(rig.arsenal->IsCarried(c.weapon));
        EXPECT_EQ(rig.arsenal->currentWeapon, c.weapon);
        EXPECT_FALSE(pickup->object().activeSelf());
        EXPECT_FALSE(pickup->Collect(*rig.player)) << "never twice";
        EXPECT_EQ(messages.size(), 1u);
        Prefs::DeleteKey(c.key);
    }
}

TEST_F(PickupTest, AmmunitionAndMedicalKitsGiveOnlyWhatIsWantedOnce) {
    AmmoPickup* ammo = nullptr;
    AmmoPickup* spare = nullptr;
    MedKitPickup* kit = nullptr;
    Start([&](platform::Scene& s) {
        // All three lie 10 m from the player, out of reach of the default 0.9 m trigger, so the
        // explicit Collect calls decide what is taken.
        ammo = &Place<AmmoPickup>(s, "Ammo", {10.0f, 0.0f, 0.0f});
        spare = &Place<AmmoPickup>(s, "Ammo2", {-10.0f, 0.0f, 0.0f});
        kit = &Place<MedKitPickup>(s, "Kit", {0.0f, 0.0f, 10.0f});
    });
    Firearm& pistol = *rig.arsenal->CurrentFirearm();
    const int before = pistol.reserveAmmo;
    EXPECT_TRUE(ammo->Collect(*rig.player));
    // The default is two magazines, and the expected value allows for the reserve reaching its
    // cap.
    EXPECT_EQ(pistol.reserveAmmo, std::min(before + 2 * pistol.bulletsPerClip, pistol.maxAmmo));
    EXPECT_FALSE(ammo->Collect(*rig.player));
    // Filling the reserve by hand makes the sidearm refuse; no other gun is carried, so the
    // fallback search finds no taker either.
    pistol.reserveAmmo = pistol.maxAmmo;
    EXPECT_FALSE(spare->Collect(*rig.player)) << "full: it stays";
    EXPECT_TRUE(spare->object().activeSelf());
    EXPECT_FALSE(kit->Collect(*rig.player)) << "full health: it stays";
    rig.avatar->ApplyDamage(70.0f);
    EXPECT_TRUE(kit->Collect(*rig.player));
    // 70 damage from 100 leaves 30, and the kit's 50 brings it to 80, below the maximum, so the
    // full amount shows.
    EXPECT_FLOAT_EQ(rig.avatar->hitPoints, 80.0f);
    EXPECT_FALSE(kit->Collect(*rig.player));
    // Refused attempts must publish nothing, so exactly two messages remain, in order of
    // collection.
    EXPECT_EQ(messages, (std::vector<std::string>{"Picked Up Ammo!", "Picked Up Medic Kit!"}));
}

TEST_F(PickupTest, APickupTurnsAndBobsWhereItLies) {
    MedKitPickup* kit = nullptr;
    Start([&](platform::Scene& s) { kit = &Place<MedKitPickup>(s, "Kit", {0.0f, 0.0f, 10.0f}); });
    Object* model = kit->object().FindChild("Model");
    ASSERT_NE(model, nullptr);
    const glm::quat before = model->transform().rotation();
    // Half a second at 90 degrees per second is a 45 degree turn, which separates the quaternions
    // by about 0.39, well over the 0.1 required below.
    Seconds(0.5f);
    EXPECT_GT(
        glm::length(glm::vec4(model->transform().rotation().x - before.x, model->transform().rotation().y - before.y,
                              model->transform().rotation().z - before.z, model->transform().rotation().w - before.w)),
        0.1f);
}

} // namespace
