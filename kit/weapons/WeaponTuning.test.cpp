/*
 * Checks the reader against the shipped weapon file: its values come through to the bit, each of a
 * series of single edits is reported under the right field, and an installed tuning is what the
 * catalogue and effects then answer. The catalogue and the bursts are shared by the whole process
 * and hold the shipped data before main starts, from ShippedWeapons.cpp. The fault test compares
 * against that state, and the install test puts it back when done.
 */
#include "kit/weapons/WeaponTuning.h"
#include "kit/weapons/testing/ShippedWeapons.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <tuple>

namespace {

// Stricter than ==, which takes 0.0 and -0.0 for equal.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The shipped file as a document to edit.
platform::JsonValue ShippedDocument() {
    std::ifstream in(BLACKLINE_WEAPONS_FILE);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::optional<platform::JsonValue> doc = platform::ParseJson(text).value;
    EXPECT_TRUE(doc.has_value());
    // After a failed parse the test goes on with a default document, the failure already recorded,
    // instead of dereferencing an empty optional.
    return doc ? std::move(*doc) : platform::JsonValue();
}

// The shipped tuning keeps the values the guns and effects were tuned to, to the bit.
TEST(WeaponTuning, ShippedDataKeepsTheTunedValues) {
    const WeaponTuning t = kittesting::ReadShippedWeapons();
    ASSERT_TRUE(t.problems.empty()) << t.problems[0].field << ": " << t.problems[0].what;
    // Stops the test here when it fails, since the rows below index the list up to 14.
    ASSERT_EQ(t.weapons.size(), 17u);
    struct Row {
        int position;
        const char* id;
        int shopIndex, price, pellets, magazine, reserve;
        float damage, fireInterval, reloadTime, range, baseSpread, spreadPerShot, zoomFov, noiseRadius;
        bool automatic, scope, silenced;
    };
    // Columns follow Row: the m4 is at position 3, shop slot 6, price 2000, one pellet, magazine
    // 30 and reserve 120, then damage 30 and fireInterval 0.09.
    const Row rows[] = {
        {0, "knife", -1, 0, 1, 0, 0, 60, 0.55f, 0, 2.2f, 0, 0, 0, 0, false, false, true},
        {3, "m4", 6, 2000, 1, 30, 120, 30, 0.09f, 2.2f, 200, 0.5f, 0.5f, 40, 90, true, false, false},
        {8, "heavysniper", 11, 5000, 1, 5, 25, 150, 1.6f, 3.6f, 500, 0.1f, 4, 12, 130, false, true, false},
        {10, "pumpshotgun", 3, 1000, 8, 6, 30, 14, 0.85f, 3.2f, 45, 4.0f, 1.5f, 50, 100, false, false, false},
        {12, "suppressedsmg", -1, 0, 1, 30, 120, 18, 0.08f, 2.1f, 100, 1.0f, 0.45f, 45, 10, true, false, true},
        {14, "compactsmg", 1, 800, 1, 32, 128, 16, 0.06f, 1.8f, 90, 1.2f, 0.5f, 50, 70, true, false, false},
    };
    for (const Row& r : rows) {
        const WeaponStats& s = t.weapons[static_cast<std::size_t>(r.position)];
        SCOPED_TRACE(r.id);
        EXPECT_EQ(s.id, r.id);
        // Ties compare the fields as tuples of references, in the same order on both sides; a
        // field added to one must go into the other.
        EXPECT_EQ(std::tie(s.shopIndex, s.price, s.pellets, s.magazine, s.reserve),
                  std::tie(r.shopIndex, r.price, r.pellets, r.magazine, r.reserve));
        EXPECT_EQ(std::tie(s.automatic, s.scope, s.silenced), std::tie(r.automatic, r.scope, r.silenced));
        // Floats are paired by hand because a tie would compare them with ==.
        const std::pair<float, float> floats[] = {{s.damage, r.damage},         {s.fireInterval, r.fireInterval},
                                                  {s.reloadTime, r.reloadTime}, {s.range, r.range},
                                                  {s.baseSpread, r.baseSpread}, {s.spreadPerShot, r.spreadPerShot},
                                                  {s.zoomFov, r.zoomFov},       {s.noiseRadius, r.noiseRadius}};
        for (const auto& [read, tuned] : floats) EXPECT_TRUE(SameBits(read, tuned)) << read << " is not " << tuned;
    }
    const ParticleBurst::Settings& metal = t.bursts.metal;
    EXPECT_TRUE(metal.glow);
    EXPECT_EQ(metal.count, 10);
    EXPECT_TRUE(SameBits(metal.colour.g, 0.8f) && SameBits(metal.endSize, 0.005f) && SameBits(metal.spread, 0.6f));
    const ParticleBurst::Settings& smoke = t.bursts.smoke;
    EXPECT_TRUE(SameBits(smoke.gravity, -1.5f) && SameBits(smoke.lifeTime, 1.6f) && SameBits(smoke.spread, 1.0f));
    EXPECT_EQ(smoke.count, 12);
}

// Each fault names its field; nothing of a faulty document is installed.
TEST(WeaponTuning, EveryFaultNamesItsFieldAndIsNotInstalled) {
    using Edit = std::function<void(platform::JsonValue&)>;
    // Gives a reference into `doc`, so Set and Erase change the document itself. Find and At are
    // dereferenced unchecked: the shipped file must have the entry.
    const auto weapon = [](platform::JsonValue& doc, std::size_t i) -> platform::JsonValue& {
        return *doc.Find("weapons")->At(i);
    };
    // `problem` is a part of the expected message, so a case need not repeat a whole range. Where
    // an edit clashes with another entry, the later one is named: entry 3 moved to shop slot 7 is
    // reported at weapons[4].
    const struct {
        const char* what;
        Edit edit;
        const char* field;
        const char* problem;
    } cases[] = {
        {"a text for a number", [&](auto& d) { weapon(d, 3).Set("damage", "lots"); }, "weapons[3].damage",
         "expected a number"},
        {"a missing field", [&](auto& d) { weapon(d, 5).Erase("reloadTime"); }, "weapons[5].reloadTime", "missing"},
        {"a fraction for a count", [&](auto& d) { weapon(d, 1).Set("magazine", 12.5); }, "weapons[1].magazine",
         "expected a whole number"},
        {"a negative range", [&](auto& d) { weapon(d, 2).Set("range", -1.0); }, "weapons[2].range",
         "expected a number in 0.."},
        {"an unknown kind", [&](auto& d) { weapon(d, 4).Set("kind", "laser"); }, "weapons[4].kind",
         "expected one of melee"},
        {"entries out of order", [&](auto& d) { weapon(d, 6).Set("position", 7); }, "weapons[6].position",
         "must have position 6"},
        {"an id twice", [&](auto& d) { weapon(d, 7).Set("id", "m4"); }, "weapons[7].id", "twice"},
        {"a shop slot twice", [&](auto& d) { weapon(d, 3).Set("shopIndex", 7); }, "weapons[4].shopIndex", "sold twice"},
        {"a shop slot past the shop", [&](auto& d) { weapon(d, 3).Set("shopIndex", 12); }, "weapons[3].shopIndex",
         "expected a whole number in -1..11"},
        {"more spare rounds than carried", [&](auto& d) { weapon(d, 3).Set("reserve", 500); }, "weapons[3].reserve",
         "more than maxReserve"},
        {"no list", [](auto& d) { d.Erase("weapons"); }, "weapons", "missing or not a list"},
        {"a burst of no cubes", [](auto& d) { d.Find("impacts")->Find("metal")->Set("count", 0); },
         "impacts.metal.count", "expected a whole number in 1..64"},
        {"a colour of two parts",
         [](auto& d) {
             // Each part is in range, so only the length can be at fault.
             platform::JsonValue two = platform::JsonValue::Array();
             two.Push(1.0);
             two.Push(0.5);
             d.Find("explosion")->Find("fire")->Set("colour", two);
         },
         "explosion.fire.colour", "expected [r, g, b]"},
        {"no explosion", [](auto& d) { d.Erase("explosion"); }, "explosion.smoke", "expected an object"},
    };
    const std::string before(WeaponCatalogue::AtPosition(WeaponCatalogue::kM4)->name);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh document per case keeps edits from piling up, and reading it unedited first
        // shows that the problem comes from the edit.
        platform::JsonValue doc = ShippedDocument();
        ASSERT_TRUE(WeaponTuning::Read(doc).problems.empty()) << "the unedited document is sound";
        c.edit(doc);
        const WeaponTuning t = WeaponTuning::Read(doc);
        // One edit can cause several problems: without "explosion" the fire burst is reported
        // before the smoke the case asks for, so the whole list is searched.
        bool named = false;
        for (const TuningProblem& p : t.problems)
            named = named || (p.field == c.field && p.what.find(c.problem) != std::string::npos);
        EXPECT_TRUE(named) << (t.problems.empty() ? std::string("no problem")
                                                  : t.problems[0].field + ": " + t.problems[0].what);
        EXPECT_FALSE(t.Install());
        EXPECT_EQ(WeaponCatalogue::AtPosition(WeaponCatalogue::kM4)->name, before);
    }
}

// What is installed is what the catalogue answers, with its own copy of the names.
TEST(WeaponTuning, InstallingReplacesTheCatalogueAndTheBursts) {
    platform::JsonValue doc = ShippedDocument();
    doc.Find("weapons")->At(3)->Set("name", "M4 Carbine");
    // 31.5 is exact in binary, so the float can be compared with == below.
    doc.Find("weapons")->At(3)->Set("damage", 31.5);
    doc.Find("impacts")->Find("dust")->Set("count", 3);
    {
        // The inner scope destroys the tuning before the checks, so the catalogue cannot be
        // answering from its texts.
        const WeaponTuning edited = WeaponTuning::Read(doc);
        ASSERT_TRUE(edited.Install());
    }
    EXPECT_EQ(WeaponCatalogue::AtPosition(WeaponCatalogue::kM4)->name, "M4 Carbine");
    EXPECT_EQ(WeaponCatalogue::ById("m4")->damage, 31.5f);
    EXPECT_EQ(ImpactEffects::CurrentBursts().dust.count, 3);
    // Puts the shipped data back for whatever runs next in this process, and shows a second
    // install replacing the first.
    ASSERT_TRUE(kittesting::ReadShippedWeapons().Install());
    EXPECT_EQ(WeaponCatalogue::AtPosition(WeaponCatalogue::kM4)->name, "M4");
    EXPECT_EQ(ImpactEffects::CurrentBursts().dust.count, 8);
}

} // namespace
