/*
 * Drives the menu through real scene loads and checks what it leaves behind in panels,
 * preferences, volume, analytics and the quit request. BuildMenu is handed to LoadMenu, and
 * LoadSceneNow(0) followed by Step stands for coming back to the menu: components are new, while
 * Prefs and statics stay. Handlers are called directly on the current instance. Some tests also go
 * through the shop or a counter component, because these share saved keys with the menu.
 */
#include "game/frontend/MMainMenu.h"

#include "game/frontend/FrontendTesting.h"
#include "game/frontend/ScalePulse.h"
#include "game/frontend/prefsenabled.h"
#include "platform/app/App.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/TempFolder.h"
#include "platform/scene/Transform.h"

#include <cmath>

using platform::Object;
using platform::Prefs;
using platform::Scene;

namespace {

// A menu with its home screen, shop screen (with the shop and its two guns) and carousel pages.
void BuildMenu(Scene& s) {
    // References not assigned here, such as menuPanel, startButton and audioSource, stay unset, so
    // the handlers are also exercised without them.
    auto& menu = s.CreateObject("Menu").AddComponent<MMainMenu>();
    menu.MainmenuPanel = &s.CreateObject("Home");
    menu.mapbutton = &s.CreateObject("Map");
    Object& shopScreen = s.CreateObject("Shop");
    // Hidden at first, so a shown shop proves that PlayButton ran.
    shopScreen.SetActive(false);
    menu.Gunselection = &shopScreen;
    auto& shop = shopScreen.AddComponent<GunSelection>();
    for (int i = 0; i < 2; ++i) shop.GunList.push_back(&shopScreen.CreateChild("Gun" + std::to_string(i)));
    // One price for each gun: the first costs nothing and the second 100. The later checks for 900
    // follow from this and the 1000 a new player starts with.
    shop.GunsPrice = {0, 100};
    for (int i = 0; i < 3; ++i) menu.nextpanel.push_back(&s.CreateObject("Page" + std::to_string(i)));
    menu.Left = &s.CreateObject("Left");
    menu.desertenv = &s.CreateObject("DesertButton");
    menu.desertenv->AddComponent<ScalePulse>();
    menu.BorderimgArabic = &s.CreateObject("FrameArabic");
    menu.BorderimgCity = &s.CreateObject("FrameCity");
    menu.BorderimgDesert = &s.CreateObject("FrameDesert");
    menu.BorderimgShipment = &s.CreateObject("FrameShip");
}

class MainMenuTest : public FrontendTest {
protected:
    // Looks the menu up on each call, because a scene load makes a new component. A reference kept
    // across LoadSceneNow would still point to the old one.
    MMainMenu& menu() { return *MMainMenu::Instance; }
    bool Shown(const char* path) { return platform::Engine::Get().activeScene().FindPath(path)->activeSelf(); }
    int PlayEvents() {
        int n = 0;
        // Adds 1 for each matching event. The name is built from "Play ", with its space, an
        // underscore and the empty second argument.
        for (const auto& e : platform::Analytics::EventsThisRun()) n += e == "level_started_Play _";
        return n;
    }
};

TEST_F(MainMenuTest, SavedVolumeIsAppliedAtEveryStartAndOnlyWhenSaved) {
    // No volume is saved yet, so the 0.8 set here must still be in force after the menu has
    // started.
    platform::AudioListener::SetVolume(0.8f);
    LoadMenu(BuildMenu);
    Step();
    EXPECT_FLOAT_EQ(platform::AudioListener::volume(), 0.8f);
    Prefs::SetFloat("Volume", 0.3f);
    platform::Engine::Get().LoadSceneNow(0);
    Step();
    EXPECT_FLOAT_EQ(platform::AudioListener::volume(), 0.3f);
    // Values above 1 come out as 1 and values below 0 as 0. The order of the rows matters: the -2
    // row leaves the volume at 0, and that is the value the NaN row then expects to find
    // unchanged.
    const struct { float saved, applied; } damaged[] = {{5.0f, 1.0f}, {-2.0f, 0.0f}, {NAN, 0.0f}};
    for (const auto& c : damaged) {
        Prefs::SetFloat("Volume", c.saved);
        platform::Engine::Get().LoadSceneNow(0);
        Step();
        EXPECT_FLOAT_EQ(platform::AudioListener::volume(), c.applied) << c.saved; // NaN keeps the last
    }
}

TEST_F(MainMenuTest, ExitAsksFirstAndYesQuits) {
    LoadMenu(BuildMenu);
    Step();
    menu().EnableExitPanel();
    menu().NoExitButton();
    EXPECT_FALSE(platform::App::QuitRequested());
    menu().YesExitButton();
    EXPECT_TRUE(platform::App::QuitRequested());
    // Clears the request raised by YesExitButton, so it is not still set when another test reads
    // it.
    platform::App::Reset();
    EXPECT_TRUE(platform::Analytics::WasRecorded("level_started_Exit_Yes_"));
}

TEST_F(MainMenuTest, BackFromResultsOpensTheShopOnceLogsPlayOnceAndClearsTheFlags) {
    // Raised before the load, because the menu reads it in OnCreate.
    UiManager::nextclick = true;
    LoadMenu(BuildMenu);
    Step();
    EXPECT_TRUE(Shown("Shop"));
    EXPECT_FALSE(Shown("Home"));
    EXPECT_FALSE(Shown("Map"));
    EXPECT_FALSE(UiManager::nextclick);
    EXPECT_FALSE(MMainMenu::isplaybtn); // the first run clears what PlayButton set
    EXPECT_EQ(PlayEvents(), 1);
    // The second load has no flag to act on, so the home screen is back and the number of play
    // events stays 1.
    platform::Engine::Get().LoadSceneNow(0);
    Step();
    EXPECT_TRUE(Shown("Home"));
    EXPECT_FALSE(Shown("Shop"));
    EXPECT_EQ(PlayEvents(), 1);
}

TEST_F(MainMenuTest, TheTwoFirstRunKeysAreIndependent) {
    LoadMenu(BuildMenu);
    Step();
    EXPECT_EQ(Prefs::GetInt("TotalEarning"), 1000);
    // Loading the menu writes only the lower-case marker; the other key does not appear until
    // StartButton is pressed.
    EXPECT_FALSE(Prefs::HasKey("FirstAttempt"));
    menu().StartButton();
    EXPECT_EQ(Prefs::GetInt("Desert"), 1);
    EXPECT_EQ(Prefs::GetInt("FirstAttempt"), 1);
    EXPECT_EQ(Prefs::GetInt("nextClick"), 0);
    // Set to 0 by hand, so a second write by StartButton would show up as 1.
    Prefs::SetInt("Desert", 0);
    menu().StartButton();
    EXPECT_EQ(Prefs::GetInt("Desert"), 0);
    // Losing "firstattempt" seeds the currency again but never repeats the desert choice.
    Prefs::SetInt("TotalEarning", 5);
    // The 5 saved just before is a marker: 1000 after the reload means the balance was seeded
    // again, while 5 would mean it was left alone.
    Prefs::DeleteKey("firstattempt");
    platform::Engine::Get().LoadSceneNow(0);
    Step();
    EXPECT_EQ(Prefs::GetInt("TotalEarning"), 1000);
    menu().StartButton();
    EXPECT_EQ(Prefs::GetInt("Desert"), 0);
    // And losing "FirstAttempt" repeats only the desert choice.
    Prefs::SetInt("TotalEarning", 5);
    // The previous reload has already restored firstattempt to 1, so only FirstAttempt is absent
    // now. The balance must therefore stay 5 while the desert choice is made again.
    Prefs::DeleteKey("FirstAttempt");
    platform::Engine::Get().LoadSceneNow(0);
    Step();
    EXPECT_EQ(Prefs::GetInt("TotalEarning"), 5);
    menu().StartButton();
    EXPECT_EQ(Prefs::GetInt("Desert"), 1);
}

TEST_F(MainMenuTest, PagePositionSurvivesASceneLoadWhileEachNewMenuCountsFromZero) {
    LoadMenu(BuildMenu);
    Step();
    menu().NextVehicle();
    menu().NextVehicle();
    menu().NextVehicle(); // past the last page: held at 2
    EXPECT_EQ(MMainMenu::activeObjectIdx, 2);
    EXPECT_TRUE(Shown("Page2"));
    menu().PlayButton();
    // Moves the shop to its second gun, so that its static index has a value other than 0 to carry
    // over the load.
    GunSelection::instance->NextVehicle();
    EXPECT_EQ(GunSelection::activeObjectIdx, 1);
    platform::Engine::Get().LoadSceneNow(0);
    Step();
    EXPECT_EQ(MMainMenu::activeObjectIdx, 2);
    EXPECT_EQ(menu().vehicleIndex(), 0);
    menu().NextVehicle(); // steps from the new component's 0, not from the kept page
    EXPECT_EQ(MMainMenu::activeObjectIdx, 1);
    EXPECT_TRUE(Shown("Page1"));
    EXPECT_FALSE(Shown("Page2"));
    // The first step goes from 1 to 0; the second would give -1 and is held at 0.
    menu().PreviousVehicle();
    menu().PreviousVehicle();
    EXPECT_EQ(MMainMenu::activeObjectIdx, 0);
    EXPECT_TRUE(Shown("Left")); // nothing hides the left arrow
    // The shop keeps its gun too, and its arrows restart from 0.
    menu().PlayButton();
    Step();
    EXPECT_EQ(GunSelection::activeObjectIdx, 1);
    EXPECT_EQ(GunSelection::instance->vehicleIndex(), 0);
    EXPECT_TRUE(GunSelection::instance->isLocked); // gun 1 of the kept index, "Gun2" unset
    GunSelection::instance->Play();                // locked: a purchase attempt (100 of 1000), no "Gun"
    EXPECT_FALSE(Prefs::HasKey("Gun"));
    // The gun at index 1 is saved under "Gun2", so the key's number is one higher than the index.
    EXPECT_EQ(Prefs::GetInt("Gun2"), 1);
    EXPECT_EQ(Prefs::GetInt("TotalEarning"), 900);
}

// The price and the gun's ownership reach the file in one commit: paid and owned, or neither.
TEST_F(MainMenuTest, APurchaseIsSavedInOneCommit) {
    platform::testing::TempFolder folder("purchase-commit");
    ASSERT_TRUE(Prefs::Open(folder.path().string()));
    LoadMenu(BuildMenu);
    Step();
    menu().PlayButton();
    GunSelection::instance->NextVehicle();
    ASSERT_EQ(GunSelection::activeObjectIdx, 1);
    // Read just before the purchase, so commits made while loading the menu and opening the shop
    // are not counted.
    const std::size_t before = Prefs::Store().CommitCount();
    GunSelection::instance->ShowDialogs();
    EXPECT_EQ(Prefs::Store().CommitCount(), before + 1);
    // Closing and opening the store again makes the checks below read what reached the file, not
    // values still held in memory.
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(folder.path().string()));
    EXPECT_EQ(Prefs::GetInt("TotalEarning"), 900);
    EXPECT_EQ(Prefs::GetInt("Gun2"), 1);
    Prefs::Close(); // before its folder goes
}

// Every environment but the desert stops the desert button's pulse, which puts its size back.
TEST_F(MainMenuTest, EnvironmentsChooseOneKeyAndOneFrameAndAllButTheDesertStopThePulse) {
    LoadMenu(BuildMenu);
    // Gives the pulse time to grow the button, so its scale is above 1 before any environment is
    // picked.
    Step(20);
    auto& desert = *platform::Engine::Get().activeScene().FindPath("DesertButton");
    EXPECT_GT(desert.transform().localScale().x, 1.0f);
    const struct {
        void (MMainMenu::*pick)();
        const char *key, *frame;
        bool pulsing;
    } cases[] = {{&MMainMenu::DesertEnv, "Desert", "FrameDesert", true},
                 {&MMainMenu::ArabicEnv, "Arabic", "FrameArabic", false},
                 {&MMainMenu::ShipmentEnv, "Ship", "FrameShip", false},
                 {&MMainMenu::CityEnv, "City", "FrameCity", false}};
    for (const auto& c : cases) {
        // An earlier case may have stopped the pulse, so each case turns it on again. The twenty
        // steps move the scale away from 1, which makes the later check for exactly 1 meaningful.
        desert.GetComponent<ScalePulse>()->SetEnabled(true);
        Step(20);
        (menu().*c.pick)();
        Step();
        EXPECT_EQ(desert.GetComponent<ScalePulse>()->enabled(), c.pulsing) << c.key;
        if (!c.pulsing) {
            EXPECT_FLOAT_EQ(desert.transform().localScale().x, 1.0f) << c.key;
        }
        // The four keys add up to 1 and the picked key is 1, so the other three must be 0.
        int chosen = 0;
        for (const char* key : {"Desert", "City", "Arabic", "Ship"}) chosen += Prefs::GetInt(key);
        EXPECT_EQ(chosen, 1) << c.key;
        EXPECT_EQ(Prefs::GetInt(c.key), 1);
        EXPECT_EQ(Prefs::GetInt("DefaultEnv"), 1);
        for (const char* frame : {"FrameArabic", "FrameCity", "FrameDesert", "FrameShip"})
            EXPECT_EQ(Shown(frame), std::string(frame) == c.frame) << c.key << " " << frame;
    }
}

// The counter on a front-end object: the third enabling in one stay swaps the panels.
TEST_F(MainMenuTest, EveryThirdEnablingShowsTheUnlockedPanel) {
    LoadMenu([](Scene& s) {
        BuildMenu(s);
        Object& counted = s.CreateObject("Counted");
        // Inactive from the start, so building the scene does not count as an enabling and the
        // first one is the loop's own.
        counted.SetActive(false);
        auto& counter = counted.AddComponent<prefsenabled>();
        counter.unlockedpanel = &s.CreateObject("Unlocked");
        counter.unlockedpanel->SetActive(false);
        counter.ghunselectionpanel = &s.CreateObject("Guns");
    });
    Step();
    Object& counted = *platform::Engine::Get().activeScene().FindPath("Counted");
    // Six enablings in one stay: the third and the sixth swap the panels, which shows that the
    // count starts over after each swap.
    const bool expectSwap[] = {false, false, true, false, false, true};
    for (bool swap : expectSwap) {
        // Both panels are put back before each round, so a swap seen afterwards comes from this
        // round's enabling and not from an earlier one.
        platform::Engine::Get().activeScene().FindPath("Unlocked")->SetActive(false);
        platform::Engine::Get().activeScene().FindPath("Guns")->SetActive(true);
        counted.SetActive(true);
        counted.SetActive(false);
        EXPECT_EQ(Shown("Unlocked"), swap);
        EXPECT_EQ(Shown("Guns"), !swap);
    }
    EXPECT_EQ(Prefs::GetInt("gunsUnLocked"), 0);
    // Leaves a count begun but not finished. The reload must clear it, which the menu does by
    // writing 0 to gunsUnLocked in OnStart.
    counted.SetActive(true);
    platform::Engine::Get().LoadSceneNow(0); // a new stay starts counting from 0 again
    Step();
    EXPECT_EQ(Prefs::GetInt("gunsUnLocked"), 0);
}

} // namespace
