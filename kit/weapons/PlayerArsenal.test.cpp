/*
 * Loads a small scene with a player and checks which weapon the arsenal holds after a mission
 * start, a panel button, a key press or a trigger pull. Saved values are written through Prefs
 * before the scene is loaded, because the arsenal applies them during the load. Start builds a
 * fresh scene and refills the fixture's pointers, so one test can run several missions in a loop.
 * Prefs values outlast a scene, which is why they are deleted after each test.
 */
#include "kit/weapons/PlayerArsenal.h"

#include "kit/KitEvents.h"
#include "kit/player/PlayerTestRig.h"
#include "kit/weapons/WeaponCatalogue.h"
#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/SceneEvents.h"

#include <gtest/gtest.h>

using namespace kittest;
using platform::Object;
using platform::Prefs;

namespace {

// The raw pointers belong to the scene of the latest load, so a test reads them only after Start
// and takes them afresh after another Start.
struct ArsenalTest : KitScene {
    PlayerRig rig;
    Object* pistolIcon = nullptr;
    Object* panel = nullptr;
    Object* control = nullptr;
    // Weapon ids in the order their WeaponEnabledEvent arrived. Start does not clear the list, so
    // in a loop only the last entry tells about the current mission.
    std::vector<std::string> shown;

    // The whole catalogue as the weapon list, the knife, sidearm and grenade carried.
    void Start(std::vector<std::string> ids = CatalogueIds()) {
        // All arsenal settings are made inside this callback, so they are in place when the load
        // goes on to run the mission start.
        Load([this, ids](platform::Scene& s) {
            Box(s, "Floor", {0.0f, -0.5f, 0.0f}, {60.0f, 1.0f, 60.0f});
            rig = BuildPlayer(s, ids);
            // Clears whatever BuildPlayer marked as carried, so the loop below alone decides the
            // starting set.
            std::fill(rig.arsenal->carried.begin(), rig.arsenal->carried.end(), 0);
            // The size check lets a test pass a short list: with a single id only position 0
            // exists, and writing positions 1 and 2 would run past the vector.
            for (int always : {WeaponCatalogue::kKnife, WeaponCatalogue::kSidearm, WeaponCatalogue::kGrenade})
                if (always < static_cast<int>(rig.arsenal->carried.size())) rig.arsenal->carried[always] = 1;
            rig.arsenal->firstWeapon = WeaponCatalogue::kSidearm;
            pistolIcon = &s.CreateObject("PistolIcon");
            // Hidden beforehand, so an icon that is active after the load was switched on by the
            // saved gun.
            pistolIcon->SetActive(false);
            rig.arsenal->pistolIcon = pistolIcon;
            panel = &s.CreateObject("selectionPanel");
            control = &s.CreateObject("Fire");
            rig.arsenal->selectionPanel = panel;
            rig.arsenal->arracontrols = {control};
            // Subscribing here, and not after the load, also catches the event of the first weapon
            // drawn.
            platform::SceneEvents::Subscribe<WeaponEnabledEvent>(
                *rig.avatar, [this](const WeaponEnabledEvent& e) { shown.push_back(e.weapon->weaponId); });
        });
    }
    void TearDown() override {
        for (const char* key : {"Gun", "MP5", "AK47", "bombshomb", "Amoo"}) Prefs::DeleteKey(key);
    }
};

TEST_F(ArsenalTest, TheSavedGunIsEquippedAtMissionStartByTheTable) {
    // Goes through the whole range of the shop's values. For example, 8 stands for shop index 6,
    // which is list position 3, so the M4 must be in hand.
    for (int value = 2; value <= 13; ++value) {
        SCOPED_TRACE("Gun " + std::to_string(value));
        Prefs::SetInt("Gun", value);
        Start();
        const int position = *WeaponCatalogue::PositionForGunValue(value);
        EXPECT_EQ(rig.arsenal->currentWeapon, position);
        // The saved gun also replaces the sidearm as first weapon, the one that number key 1
        // draws.
        EXPECT_EQ(rig.arsenal->firstWeapon, position);
        EXPECT_TRUE(rig.arsenal->IsCarried(position));
        EXPECT_EQ(Firearm::current.get(), rig.arsenal->FirearmAt(position));
        EXPECT_EQ(pistolIcon->activeSelf(), value == 2);
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back(), WeaponCatalogue::AtPosition(position)->id) << "the HUD follows";
    }
    // Values on both sides of the range: 0, 1 and -5 lie below the smallest stored value, and 14
    // would be shop index 12, one past the last gun. The sidearm set in Start must then stay
    // first.
    for (int other : {0, 1, 14, -5}) {
        SCOPED_TRACE("Gun " + std::to_string(other));
        Prefs::SetInt("Gun", other);
        Start();
        EXPECT_EQ(rig.arsenal->currentWeapon, WeaponCatalogue::kSidearm) << "changes nothing";
        EXPECT_FALSE(pistolIcon->activeSelf());
    }
}

TEST_F(ArsenalTest, AListShorterThanTheSavedGunAsksSaysSoOnceAndKeepsItsFirstWeapon) {
    Prefs::SetInt("Gun", 2);  // position 15
    // The capture has to begin before Start, since the complaint is logged during the load.
    platform::Log::StartCapture();
    Start({"knife", "sidearm", "grenade"});
    const auto& lines = platform::Log::Captured();
    // Both texts must stand in the same line, so other messages logged during the load are not
    // counted.
    const auto complaints = std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("PlayerArsenal") != std::string::npos && l.find("position 15") != std::string::npos;
    });
    platform::Log::StopCapture();
    EXPECT_EQ(complaints, 1);
    EXPECT_EQ(rig.arsenal->currentWeapon, WeaponCatalogue::kSidearm);
    EXPECT_FALSE(pistolIcon->activeSelf());
    Frames(5);  // and keeps working
    EXPECT_TRUE(rig.arsenal->SelectWeapon(WeaponCatalogue::kKnife));
}

TEST_F(ArsenalTest, WithoutAMainCameraItSaysSoOnceAndStaysHolstered) {
    platform::Log::StartCapture();
    // Calls Load directly because the camera must lose its tag before the arsenal looks for it;
    // Start offers no place for that.
    Load([this](platform::Scene& s) {
        rig = BuildPlayer(s, {"sidearm"});
        rig.camera->object().tag = "Untagged";
    });
    // Holding fire over several frames shows two things at once: the weapon does not shoot, and
    // the message is not repeated each frame.
    platform::InputState::Main().Press(platform::InputState::kFire);
    Frames(5);
    platform::InputState::Main().Release(platform::InputState::kFire);
    const auto& lines = platform::Log::Captured();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("MainCamera") != std::string::npos; }),
              1);
    platform::Log::StopCapture();
    EXPECT_EQ(rig.arsenal->currentWeapon, -1);
    // The list holds only the sidearm here, so it sits at position 0 and not at kSidearm.
    EXPECT_EQ(rig.arsenal->FirearmAt(0)->shotsFired, 0);
}

TEST_F(ArsenalTest, TheFivePanelActionsSelectRunTheGameAndCloseThePanel) {
    // One panel button with the saved value it depends on and the weapon expected afterwards. A
    // refused choice is expected to leave the sidearm in hand.
    struct Case {
        const char* name;
        std::function<void(PlayerArsenal&)> press;
        const char* key;  // saved gun key set before, or null
        int keyValue;
        int selected;     // list position in hand afterwards
    };
    // The M4 appears twice on purpose: the numbered button refuses it because it is not carried,
    // while SelectM4 gives it first. The MP5 and AK47 rows show that only the exact saved value, 4
    // or 5, unlocks the gun.
    const Case cases[] = {
        {"numbered: knife", [](PlayerArsenal& a) { a.changeCurrentWeapon(WeaponCatalogue::kKnife); }, nullptr, 0,
         WeaponCatalogue::kKnife},
        {"numbered: not carried", [](PlayerArsenal& a) { a.changeCurrentWeapon(WeaponCatalogue::kM4); }, nullptr, 0,
         WeaponCatalogue::kSidearm},
        {"main weapon", [](PlayerArsenal& a) { a.SelectMainWeapon(); }, nullptr, 0, WeaponCatalogue::kMainWeapon},
        {"M4", [](PlayerArsenal& a) { a.SelectM4(); }, nullptr, 0, WeaponCatalogue::kM4},
        {"MP5 picked up", [](PlayerArsenal& a) { a.SelectMP5(); }, "MP5", 4, WeaponCatalogue::kMP5},
        {"MP5 never picked up", [](PlayerArsenal& a) { a.SelectMP5(); }, "MP5", 0, WeaponCatalogue::kSidearm},
        {"AK47 picked up", [](PlayerArsenal& a) { a.SelectAK47(); }, "AK47", 5, WeaponCatalogue::kAK47},
        {"AK47 with another value", [](PlayerArsenal& a) { a.SelectAK47(); }, "AK47", 3, WeaponCatalogue::kSidearm},
    };
    // Each row starts a new mission, so a weapon given by one row is not carried in the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.key) Prefs::SetInt(c.key, c.keyValue);
        Start();
        // Sets up the state of an open panel: panel shown, control hidden, clock stopped. The
        // button must undo all three even when it refuses the weapon.
        panel->SetActive(true);
        control->SetActive(false);
        platform::Time::SetTimeScale(0.0f);  // the panel froze the game
        c.press(*rig.arsenal);
        EXPECT_EQ(platform::Time::timeScale(), 1.0f);
        EXPECT_FALSE(panel->activeSelf());
        EXPECT_TRUE(control->activeSelf());
        EXPECT_EQ(rig.arsenal->currentWeapon, c.selected);
        if (c.key) Prefs::DeleteKey(c.key);
    }
}

TEST_F(ArsenalTest, NumberKeysAndTheWheelStepThroughCarriedWeapons) {
    Start();
    using S = platform::InputState;
    // One frame down and one frame up, so that each call counts as a separate press.
    auto press = [](const std::string& action) {
        S::Main().Press(action);
        Frames(1);
        S::Main().Release(action);
        Frames(1);
    };
    // In order: the first weapon (sidearm), then the others by list position (knife, grenade).
    press(S::WeaponSlotAction(2));
    // With the order sidearm, knife, grenade, number 2 means the knife although its list position
    // is 0.
    EXPECT_EQ(rig.arsenal->currentWeapon, WeaponCatalogue::kKnife);
    press(S::WeaponSlotAction(3));
    EXPECT_EQ(rig.arsenal->currentWeapon, WeaponCatalogue::kGrenade);
    press(S::WeaponSlotAction(9));
    EXPECT_EQ(rig.arsenal->currentWeapon, WeaponCatalogue::kGrenade) << "no ninth weapon";
    // The grenade is last in the order, so the next step returns to the sidearm, and the previous
    // step from there goes back to the grenade.
    press(std::string(S::kWeaponNext));
    EXPECT_EQ(rig.arsenal->currentWeapon, WeaponCatalogue::kSidearm) << "wraps round";
    press(std::string(S::kWeaponPrevious));
    EXPECT_EQ(rig.arsenal->currentWeapon, WeaponCatalogue::kGrenade);
    // Frozen, the keys do nothing.
    platform::Time::SetTimeScale(0.0f);
    // Number 1 would draw the sidearm if the key were still handled.
    press(S::WeaponSlotAction(1));
    EXPECT_EQ(rig.arsenal->currentWeapon, WeaponCatalogue::kGrenade);
}

TEST_F(ArsenalTest, TheTriggerFiresTheWeaponInHandAutomaticOnlyWhileHeld) {
    Start();
    // SelectWeapon refuses a weapon that is not carried, and Start does not give the M4.
    ASSERT_TRUE(rig.arsenal->GiveWeapon(WeaponCatalogue::kM4));
    ASSERT_TRUE(rig.arsenal->SelectWeapon(WeaponCatalogue::kM4));
    rig.camera->SetLook(0.0f, 10.0f);
    Firearm& m4 = *rig.arsenal->CurrentFirearm();
    platform::InputState::Main().Press(platform::InputState::kFire);
    Seconds(0.5f);
    platform::InputState::Main().Release(platform::InputState::kFire);
    Frames(1);
    // With the first shot at once, four shots within 0.5 seconds allow an interval of up to about
    // 0.16 seconds.
    EXPECT_GE(m4.shotsFired, 4);
    ASSERT_TRUE(rig.arsenal->SelectWeapon(WeaponCatalogue::kSidearm));
    Firearm& pistol = *rig.arsenal->CurrentFirearm();
    platform::InputState::Main().Press(platform::InputState::kFire);
    Seconds(1.0f);
    platform::InputState::Main().Release(platform::InputState::kFire);
    // The frame after the release is still run before counting, so a shot fired on letting go
    // would show up too.
    Frames(1);
    EXPECT_EQ(pistol.shotsFired, 1) << "a pistol fires once per pull";
}

}  // namespace
