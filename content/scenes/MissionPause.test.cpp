// Pausing and the pointer in the built "Mission1" scene: focus loss, which panels free the pointer
// from the view and how it comes back, and the order the HUD's dialogs draw in.
#include "content/GameContent.h"
#include "content/levels/MissionData.h"
#include "content/mission/PanelBuilder.h"

#include "game/hazards/FullMapHandler.h"
#include "game/mission/GameController.h"
#include "game/mission/TypingStyle.h"
#include "game/mission/UiManager.h"
#include "game/shooting/autoshoot.h"
#include "platform/app/App.h"
#include "platform/input/InputState.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TestComponents.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTree.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

using platform::Engine;
using platform::InputState;
using platform::Object;

namespace {

constexpr float kFrame = 1.0f / 30.0f;

struct MissionPauseTest : ::testing::Test {
    platform::testing::EngineFixtureReset reset;
    MissionPauseTest() {
        platform::Prefs::Close();
        platform::Time::SetTimeScale(1.0f);
        platform::App::SetFocused(true);
        InputState::Main().Clear();
        content::InstallGameHooks();
        Engine::Get().SetBuildList(content::BuildList());
        MissionData::Set(MissionData::Load(BLACKLINE_CONTENT_DATA_DIR));
    }
    ~MissionPauseTest() override {
        platform::Prefs::Close();
        platform::Time::SetTimeScale(1.0f);
        platform::App::SetFocused(true);
        InputState::Main().Clear();
        platform::RenderSystem::Get().SetPointerCaptured(false);
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Engine::Get().Frame(kFrame);
            InputState::Main().EndFrame();
        }
    }
    // Level 0 of campaign 1 in the desert; `briefing` false ends the briefing with its OK.
    void Start(bool briefing = false) {
        platform::Time::SetTimeScale(1.0f);
        platform::Prefs::SetInt("Desert", 1);
        ASSERT_EQ(content::ChooseMission(1, 0), "");
        Engine::Get().LoadSceneNow(content::MissionSceneIndex());
        Frames(2);
        if (autoshoot* aid = autoshoot::instance.get()) aid->AutoShootOff();
        platform::RenderSystem::Get().SetPointerCaptured(false);
        ui = UiManager::instance.get();
        ASSERT_NE(ui, nullptr);
        if (!briefing) {
            TypingStyle::instace->OkBtn();
            Frames(1);
        }
    }
    // A press and release, a frame each, as a key or button would give.
    static void Tap(std::string_view action) {
        InputState::Main().Press(action);
        Frames(1);
        InputState::Main().Release(action);
        Frames(1);
    }
    static void ClickIntoView() { Tap(InputState::kFire); }
    static bool Captured() { return platform::RenderSystem::Get().pointerCaptured(); }
    static Object* Path(const std::string& path) { return Engine::Get().activeScene().FindPath(path); }
    static bool Active(const std::string& path) {
        Object* o = Path(path);
        return o && o->activeInHierarchy();
    }
    static void Press(const std::string& buttonPath) {
        Object* o = Path(buttonPath);
        ASSERT_NE(o, nullptr) << buttonPath;
        o->GetComponent<platform::ui::Button>()->onClick.Invoke();
    }
    static FullMapHandler& FullMap() { return *Path("Canvas/FullMap")->GetComponent<FullMapHandler>(); }

    UiManager* ui = nullptr;
};

TEST_F(MissionPauseTest, LosingTheFocusPausesARunningMissionOnly) {
    struct Case {
        const char* name;
        std::function<void(UiManager&)> before;
        bool pauses;
    };
    const Case cases[] = {
        {"running", [](UiManager&) {}, true},
        {"during the briefing", nullptr, true},
        {"weapon list open", [](UiManager& u) { u.SelctionPanel(); }, false},
        {"won, success panel still to come", [](UiManager& u) { u.SuccessPannel(); }, false},
        {"player dead, failure panel still to come", [](UiManager& u) { u.OnFail(); }, false},
        {"out of time", [](UiManager& u) { u.OnTimesUp(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(/*briefing=*/!c.before);
        if (c.before) c.before(*ui);
        Frames(1);
        const float scaleBefore = platform::Time::timeScale();
        platform::App::SetFocused(false);
        Frames(1);
        EXPECT_EQ(Active("Canvas/PausePannel"), c.pauses);
        EXPECT_EQ(platform::Time::timeScale(), c.pauses ? 0.0f : scaleBefore);
        if (c.pauses) {
            EXPECT_FALSE(Active("Canvas/PlayerControl"));
            EXPECT_FALSE(Active("Canvas/Map"));
        }
        // Coming back leaves the pause to the player; staying away does not pause again.
        platform::App::SetFocused(true);
        Frames(2);
        EXPECT_EQ(Active("Canvas/PausePannel"), c.pauses);
        platform::App::SetFocused(false);
        if (c.pauses) Tap(InputState::kPause);
        Frames(3);
        EXPECT_FALSE(Active("Canvas/PausePannel")) << "one pause per loss of focus";
        platform::App::SetFocused(true);
    }
}

// Every panel with buttons takes the pointer from the view while it shows; a click into the view
// does not take it back until the panel is gone, and then the next one does. The message dialog
// only tells something and leaves the look alone.
TEST_F(MissionPauseTest, PanelsWithButtonsFreeThePointerUntilTheNextClickAfterThem) {
    struct Case {
        const char* name;
        std::function<void(MissionPauseTest&)> open, close;
    };
    const Case cases[] = {
        {"briefing with its OK button",
         [](MissionPauseTest& t) {
             for (int i = 0; i < 300 && !t.Active("Canvas/parenttutorial/tutorialpenel/OkButton"); ++i) t.Frames(1);
             ASSERT_TRUE(t.Active("Canvas/parenttutorial/tutorialpenel/OkButton"));
         },
         [](MissionPauseTest& t) { t.Press("Canvas/parenttutorial/tutorialpenel/OkButton"); }},
        {"weapon list", [](MissionPauseTest& t) { t.ui->SelctionPanel(); },
         [](MissionPauseTest& t) { t.Press("Canvas/selectionPanel/CrossButton"); }},
        {"full map", [](MissionPauseTest&) { FullMap().Open(); },
         [](MissionPauseTest& t) { t.Press("Canvas/FullMap/Title/CloseButton"); }},
        {"failure on time, ten more seconds", [](MissionPauseTest& t) { t.ui->OnTimesUp(); },
         [](MissionPauseTest& t) { t.Press("Canvas/FailPannel/ExtendButton"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(/*briefing=*/true);
        // Before the OK button shows the briefing is only text: the look may hold the pointer.
        ClickIntoView();
        ASSERT_TRUE(Captured());
        if (std::string_view(c.name) != "briefing with its OK button") {
            TypingStyle::instace->OkBtn();
            Frames(1);
            ASSERT_TRUE(Captured());
        }
        c.open(*this);
        Frames(1);
        EXPECT_FALSE(Captured()) << "the panel's buttons need the pointer";
        ClickIntoView();
        EXPECT_FALSE(Captured()) << "a click while the panel shows stays the UI's";
        c.close(*this);
        Frames(2);
        EXPECT_EQ(platform::Time::timeScale(), 1.0f);
        EXPECT_FALSE(Captured()) << "closed, the pointer waits for a click into the view";
        ClickIntoView();
        EXPECT_TRUE(Captured());
    }

    Start();
    ui->SuccessPannelOnDelay();
    ClickIntoView();
    EXPECT_FALSE(Captured()) << "success panel";

    Start();
    ClickIntoView();
    ASSERT_TRUE(Captured());
    GameController::Instance->EnableMessageDialog("Picked Up Ammo!");
    Frames(10);
    EXPECT_TRUE(Active("Canvas/MessageDialog"));
    EXPECT_TRUE(Captured()) << "the message dialog does not interrupt the look";
}

// Esc pauses and Esc resumes: the look gets the pointer straight back when it held it before; a
// pause that began with the pointer free leaves it free.
TEST_F(MissionPauseTest, ResumingGivesThePointerBackToTheLookThatHeldIt) {
    Start();
    ClickIntoView();
    ASSERT_TRUE(Captured());
    Tap(InputState::kPause);
    EXPECT_TRUE(Active("Canvas/PausePannel"));
    EXPECT_FALSE(Captured());
    Tap(InputState::kPause);
    EXPECT_FALSE(Active("Canvas/PausePannel"));
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
    EXPECT_TRUE(Captured()) << "back to the look without another click";

    // Paused by the focus going away, the resume button does the same.
    platform::App::SetFocused(false);
    Frames(1);
    platform::App::SetFocused(true);
    Frames(1);
    ASSERT_TRUE(Active("Canvas/PausePannel"));
    EXPECT_FALSE(Captured());
    Press("Canvas/PausePannel/ResumeButton");
    EXPECT_TRUE(Captured());

    platform::RenderSystem::Get().SetPointerCaptured(false);
    Press("Canvas/Pause");
    Frames(1);
    Press("Canvas/PausePannel/ResumeButton");
    Frames(1);
    EXPECT_FALSE(Captured()) << "the pointer was the UI's when the pause began";
}

// The full map hides the on-screen controls while it shows; a pause or a results panel over it
// has the last word on them once the map closes.
TEST_F(MissionPauseTest, TheFullMapAndThePanelsOverItAgreeOnTheControls) {
    Start();
    ASSERT_TRUE(Active("Canvas/PlayerControl"));
    FullMap().Open();
    Frames(1);
    EXPECT_FALSE(Active("Canvas/PlayerControl"));
    Tap(InputState::kPause);
    Tap(InputState::kPause);
    ASSERT_FALSE(Active("Canvas/PausePannel"));
    EXPECT_FALSE(Active("Canvas/PlayerControl")) << "resumed under the open map";
    Press("Canvas/FullMap/Title/CloseButton");
    Frames(1);
    EXPECT_TRUE(Active("Canvas/PlayerControl"));

    FullMap().Open();
    Frames(1);
    ui->OnTimesUp();
    Press("Canvas/FullMap/Title/CloseButton");
    Frames(1);
    EXPECT_TRUE(Active("Canvas/FailPannel"));
    EXPECT_FALSE(Active("Canvas/PlayerControl")) << "the failure panel took the controls away";
    Press("Canvas/FailPannel/ExtendButton");
    Frames(1);
    EXPECT_TRUE(Active("Canvas/PlayerControl"));
}

// With every dialog open at once each one draws over the HUD and over the dialogs below it in the
// stack, and the pointer reaches the topmost: the results panels are never covered, the pause
// panel covers the briefing's OK button, the full map and the weapon list.
TEST_F(MissionPauseTest, DialogsDrawInTheirStackOrderOverTheHud) {
    Start(/*briefing=*/true);
    for (int i = 0; i < 300 && !Active("Canvas/parenttutorial/tutorialpenel/OkButton"); ++i) Frames(1);
    ASSERT_TRUE(Active("Canvas/parenttutorial/tutorialpenel/OkButton"));
    GameController::Instance->EnableMessageDialog("Picked Up Ammo!");
    FullMap().Open();
    ui->SelctionPanel();
    ui->PauseButton();
    ASSERT_TRUE(Active("Canvas/PausePannel"));
    // The panels a player could not have open together, opened by hand.
    Path("Canvas/CompletePannel")->SetActive(true);
    Path("Canvas/FailPannel")->SetActive(true);
    Path("Canvas/selectionPanel")->SetActive(true);
    Frames(1);

    std::map<const Object*, int> rank;
    int level = 0;
    for (const char* name : kPanelStack) {
        Object* panel = Path(std::string("Canvas/") + name);
        ASSERT_NE(panel, nullptr) << name;
        ASSERT_TRUE(panel->activeInHierarchy()) << name;
        rank[panel] = ++level;
    }
    auto rankOf = [&](const Object& o) {
        for (const Object* p = &o; p; p = p->parent())
            if (auto it = rank.find(p); it != rank.end()) return it->second;
        return 0; // the rest of the HUD
    };
    int highest = 0;
    std::string last;
    platform::ui::UiTree::ForEachNode([&](Object& o, const platform::ui::RectGeometry&) {
        const int r = rankOf(o);
        EXPECT_GE(r, highest) << o.path() << " draws over " << last;
        if (r >= highest) highest = r, last = o.path();
    });
    EXPECT_EQ(highest, level);

    auto hitAt = [](const char* path) {
        const auto* rect = Path(path)->GetComponent<platform::ui::RectTransform>();
        const Object* hit = platform::ui::UiTree::HitTest(rect->screenRect().center()).object;
        return hit ? hit->path() : std::string("nothing");
    };
    // Each button's centre reaches that button (or its label) unless a higher dialog covers it.
    EXPECT_EQ(hitAt("Canvas/FailPannel/RestartButton").rfind("Canvas/FailPannel/RestartButton", 0), 0u);
    Path("Canvas/FailPannel")->SetActive(false);
    Path("Canvas/CompletePannel")->SetActive(false);
    EXPECT_EQ(hitAt("Canvas/PausePannel/ResumeButton").rfind("Canvas/PausePannel/ResumeButton", 0), 0u)
        << "the full map and the weapon list stay under the pause panel";
}

} // namespace
