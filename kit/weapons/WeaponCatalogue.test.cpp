/*
 * Checks the installed weapon table and the lookups over it, then the models and pictures made for
 * each weapon id. The loops run over All(), so a weapon added to the data is checked without a
 * change here. No test calls Install, so the table has to be in place before they run.
 */
#include "kit/weapons/WeaponCatalogue.h"
#include "kit/weapons/WeaponModel.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

namespace {

TEST(WeaponCatalogue, ListHoldsTheNamedPositionsAndEveryShopGunOnce) {
    const auto all = WeaponCatalogue::All();
    // Stops the test here on a short table, because lookups further down are dereferenced without
    // a null check. Seventeen entries reach position 16, the highest one the shop guns use.
    ASSERT_GE(all.size(), 17u);
    std::set<int> shop;
    std::set<std::string> ids, names;
    for (std::size_t i = 0; i < all.size(); ++i) {
        // AtPosition indexes the table directly and does not search, so an entry out of order
        // would be returned for the wrong position.
        EXPECT_EQ(all[i].position, static_cast<int>(i));
        if (all[i].shopIndex >= 0) {
            // Inserting a value already in the set gives false. AtShopIndex returns the first
            // match, so a second gun with the same index could never be found.
            EXPECT_TRUE(shop.insert(all[i].shopIndex).second) << all[i].id;
        }
        EXPECT_TRUE(ids.insert(std::string(all[i].id)).second) << all[i].id;
        EXPECT_TRUE(names.insert(std::string(all[i].name)).second) << all[i].name;
    }
    // Indices 0 to 11 without a gap correspond to the saved values 2 to 13.
    EXPECT_EQ(shop, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(WeaponCatalogue::AtPosition(WeaponCatalogue::kM4)->name, "M4");
    EXPECT_EQ(WeaponCatalogue::AtPosition(WeaponCatalogue::kMP5)->name, "MP5");
    EXPECT_EQ(WeaponCatalogue::AtPosition(WeaponCatalogue::kAK47)->name, "AK47");
    EXPECT_EQ(WeaponCatalogue::AtPosition(WeaponCatalogue::kKnife)->kind, WeaponKind::Melee);
    EXPECT_EQ(WeaponCatalogue::AtPosition(WeaponCatalogue::kGrenade)->kind, WeaponKind::Grenade);
    EXPECT_EQ(WeaponCatalogue::AtShopIndex(0)->price, 0) << "the first shop gun is owned from the start";
    EXPECT_EQ(WeaponCatalogue::AtPosition(-1), nullptr);
    EXPECT_EQ(WeaponCatalogue::AtPosition(static_cast<int>(all.size())), nullptr);
    EXPECT_EQ(WeaponCatalogue::AtShopIndex(12), nullptr);
    EXPECT_EQ(WeaponCatalogue::ById("nothing"), nullptr);
}

TEST(WeaponCatalogue, EveryGunTheShopSellsHasAGunValueThatSelectsIt) {
    // Columns are saved value, list position and kind. The first row reads: value 2 is shop index
    // 0, found at list position 15, a pistol.
    const std::tuple<int, int, WeaponKind> table[] = {
        {2, 15, WeaponKind::Pistol},  {3, 14, WeaponKind::Smg},        {4, 16, WeaponKind::Shotgun},
        {5, 10, WeaponKind::Shotgun}, {6, 11, WeaponKind::Sniper},     {7, 13, WeaponKind::Rifle},
        {8, 3, WeaponKind::Rifle},    {9, 4, WeaponKind::Smg},         {10, 5, WeaponKind::Rifle},
        {11, 6, WeaponKind::Rifle},   {12, 7, WeaponKind::MachineGun}, {13, 8, WeaponKind::Sniper},
    };
    for (const auto& [value, position, kind] : table) {
        ASSERT_EQ(WeaponCatalogue::PositionForGunValue(value), position) << value;
        const WeaponStats* stats = WeaponCatalogue::AtPosition(position);
        ASSERT_NE(stats, nullptr);
        EXPECT_EQ(stats->shopIndex, value - 2) << "shop gun i is stored as i + 2";
        EXPECT_EQ(stats->kind, kind) << stats->id;
    }
    // Values below 2 are turned down at once, while 14 and 6676 become shop indices 12 and 6674,
    // which no weapon has.
    for (int other : {-1, 0, 1, 14, 6676}) EXPECT_FALSE(WeaponCatalogue::PositionForGunValue(other)) << other;
}

TEST(WeaponCatalogue, GunsHandleDistinctlyAndWithinSaneBounds) {
    // Two guns may share some of these four values, but not all of them.
    std::set<std::tuple<float, float, int, float>> handling;
    bool scopedSniper = false;
    for (const WeaponStats& s : WeaponCatalogue::All()) {
        EXPECT_GT(s.damage, 0.0f) << s.id;
        EXPECT_GT(s.fireInterval, 0.0f) << s.id;
        EXPECT_GT(s.range, 0.0f) << s.id;
        EXPECT_LE(s.baseSpread, s.maxSpread) << s.id;
        EXPECT_LE(s.reserve, s.maxReserve) << s.id;
        // One sniper with both a scope and a zoom below 20 degrees is enough; the others may
        // differ.
        if (s.kind == WeaponKind::Sniper && s.scope && s.zoomFov < 20.0f) scopedSniper = true;
        // Knives and grenades are left out, as magazine, reload and zoom values are not required
        // of them.
        if (s.kind != WeaponKind::Melee && s.kind != WeaponKind::Grenade) {
            EXPECT_GT(s.magazine, 0) << s.id;
            EXPECT_GT(s.reloadTime, 0.0f) << s.id;
            EXPECT_GT(s.zoomFov, 0.0f) << s.id;
            EXPECT_TRUE(handling.insert({s.damage, s.fireInterval, s.magazine, s.baseSpread}).second)
                << s.id << " handles like another gun";
        }
        if (s.silenced) {
            EXPECT_LT(s.noiseRadius, 20.0f) << s.id;
        }
    }
    EXPECT_TRUE(scopedSniper);
}

TEST(WeaponModel, EveryWeaponHasAModelPointingForwardAndAPicture) {
    for (const WeaponStats& s : WeaponCatalogue::All()) {
        const LowPolyModel m = WeaponModel::Parts(s.id);
        // Extents of the box around the model; z runs along the weapon towards the muzzle and x
        // across it.
        const glm::vec3 size = m.BoundsMax() - m.BoundsMin();
        if (s.kind != WeaponKind::Grenade) {
            EXPECT_GT(size.z, size.x) << s.id << " is longer than wide";
        }
        EXPECT_LT(size.z, 1.6f) << s.id;
        EXPECT_GT(WeaponModel::Muzzle(s.id).z, 0.0f) << s.id;
        int slots = 0;
        // Each comparison adds 0 or 1, so this counts the slots that have a mesh.
        for (int slot = 0; slot < 4; ++slot) slots += m.SlotMesh(slot) != nullptr;
        EXPECT_GE(slots, 2) << s.id;
        const platform::ui::Sprite icon = WeaponModel::Icon(s.id);
        ASSERT_TRUE(icon.pixels) << s.id;
        int lit = 0;
        // Starting at 3 and stepping by 4 reads just the alpha byte of each RGBA pixel, so this
        // counts the pixels that are not fully transparent.
        for (std::size_t i = 3; i < icon.pixels->rgba.size(); i += 4) lit += icon.pixels->rgba[i] != 0;
        EXPECT_GT(lit, 100) << s.id << " picture is nearly empty";
    }
}

TEST(WeaponModel, ModelsDifferBetweenGunsOfOneKind) {
    // Compares length and height only; a difference in either one makes two silhouettes unequal.
    const auto silhouette = [](std::string_view id) {
        const LowPolyModel m = WeaponModel::Parts(id);
        return std::tuple(m.BoundsMax().z - m.BoundsMin().z, m.BoundsMax().y - m.BoundsMin().y);
    };
    EXPECT_NE(silhouette("m4"), silhouette("ak47"));
    EXPECT_NE(silhouette("mp5"), silhouette("compactsmg"));
    EXPECT_NE(silhouette("boltsniper"), silhouette("heavysniper"));
    EXPECT_NE(silhouette("pumpshotgun"), silhouette("autoshotgun"));
}

}  // namespace
