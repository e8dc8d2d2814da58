#include "content/GameContent.h"
#include "content/levels/MissionData.h"
#include "content/scenes/MissionScene.h"

#include "game/ai/AI.h"
#include "game/ai/AiDebugDraw.h"
#include "game/frontend/Async_Loading.h"
#include "game/frontend/LevelSelection.h"
#include "game/mission/MissionCharacters.h"
#include "game/mission/ObjectiveHandler.h"
#include "game/mission/ObjectivePoint.h"
#include "game/mission/TimeController.h"
#include "game/mission/TypingStyle.h"
#include "game/mission/UiManager.h"
#include "game/saved/SavedKeys.h"
#include "game/shooting/autoshoot.h"
#include "kit/characters/HealthComponent.h"
#include "kit/player/CameraController.h"
#include "kit/player/PlayerAvatar.h"
#include "kit/player/PlayerMotor.h"
#include "kit/weapons/Firearm.h"
#include "kit/weapons/PlayerArsenal.h"
#include "kit/weapons/WeaponCatalogue.h"
#include "platform/input/InputState.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TestComponents.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

using platform::Engine;
using platform::Prefs;

namespace {

constexpr float kFrame = 1.0f / 30.0f;

void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Get().Frame(kFrame);
}

struct MissionSceneTest : ::testing::Test {
    platform::testing::EngineFixtureReset reset;
    MissionSceneTest() {
        Prefs::Close();
        platform::Time::SetTimeScale(1.0f);
        content::InstallGameHooks();
        Engine::Get().SetBuildList(content::BuildList());
        MissionData::Set(MissionData::Load(BLACKLINE_CONTENT_DATA_DIR));
    }
    ~MissionSceneTest() override {
        Prefs::Close();
        platform::Time::SetTimeScale(1.0f);
    }
    void Start(int campaign, int level, bool desert) {
        Prefs::SetInt("Desert", desert ? 1 : 0);
        ASSERT_EQ(content::ChooseMission(campaign, level), "");
        Engine::Get().LoadSceneNow(content::MissionSceneIndex());
        Frames(2);
        // The auto-shoot aid would shoot the soldiers in view before the test does.
        if (autoshoot* aid = autoshoot::instance.get()) aid->AutoShootOff();
    }
    static platform::Object* Path(const char* path) { return Engine::Get().activeScene().FindPath(path); }
};

// Every level of the data can be played to its win in the desert: the kill target matches what
// the level and its reinforcement waves put on the ground.
TEST_F(MissionSceneTest, EveryLevelIsWinnableInTheDesert) {
    const MissionData& data = MissionData::Get();
    for (int level = 0; level <= MissionData::kHighestLevel; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        Start(1, level, true);
        ObjectiveHandler& tracker = *ObjectiveHandler::instance;
        EXPECT_EQ(tracker.currentLevel, level);
        // At its start point, standing on the ground (the body keeps a skin's width above it).
        const glm::vec3 at = tracker.Player->transform().position(), spawn = data.levels[level]->playerSpawn.position;
        EXPECT_EQ(glm::vec2(at.x, at.z), glm::vec2(spawn.x, spawn.z));
        EXPECT_NEAR(at.y, spawn.y, 0.05f);
        int kills = 0;
        for (int guard = 0; guard < 200 && !UiManager::instance->CompletePannel->activeSelf(); ++guard) {
            std::vector<HealthComponent*> living = missioncharacters::LivingEnemies();
            if (!living.empty()) {
                missioncharacters::KillAsPlayer(*living.front());
                ++kills;
            } else if (ObjectivePoint* point = platform::FindObjectOfType<ObjectivePoint>()) {
                point->Reached();  // the player walks to a Secure or Rescue point
            }
            Frames(10);  // waves arrive 0.5 s after their kill, the panel 3 s after the last
        }
        EXPECT_TRUE(UiManager::instance->CompletePannel->activeSelf());
        EXPECT_EQ(tracker.GlobalEnemyKillCount, data.levels[level]->totalKillCount);
        if (data.levels[level]->objectives.size() == 1) {
            EXPECT_EQ(kills, data.levels[level]->totalKillCount);
        }
        platform::Time::SetTimeScale(1.0f);
    }
}

TEST_F(MissionSceneTest, TheSceneHoldsEveryLevelAndItsHud) {
    Start(3, 7, false);
    ObjectiveHandler& tracker = *ObjectiveHandler::instance;
    EXPECT_EQ(tracker.AllObjectives.size(), 61u);
    EXPECT_EQ(tracker.ForLevels.size(), 61u);
    EXPECT_EQ(tracker.TotalKillCount.size(), 61u);
    EXPECT_EQ(tracker.PlayerSpawnPiont2.size(), 61u);
    EXPECT_EQ(UiManager::instance->Messages.size(), 61u);
    EXPECT_EQ(UiManager::instance->LevelIndex, 7);
    EXPECT_TRUE(Path("Levels/Level7")->activeSelf());
    EXPECT_NE(Path("Levels/Level7/EnemySoldier(Clone)"), nullptr);
    EXPECT_EQ(Path("Levels/Level6/EnemySoldier(Clone)"), nullptr);
    for (const char* p : {"Canvas/PausePannel", "Canvas/CompletePannel", "Canvas/FailPannel", "Canvas/selectionPanel",
                          "Canvas/CourageImage", "Canvas/toFade"})
        EXPECT_FALSE(Path(p)->activeSelf()) << p;
    for (const char* p : {"Canvas/Timerbar", "Canvas/enemybar", "Canvas/PlayerControl", "Canvas/parenttutorial"})
        EXPECT_TRUE(Path(p)->activeSelf()) << p;
}

TEST_F(MissionSceneTest, ThePlayerAtASecurePointCompletesItsObjective) {
    Prefs::SetInt("unlocked", 60);
    Start(1, 60, true);
    TypingStyle::instace->OkBtn();
    ObjectiveHandler& tracker = *ObjectiveHandler::instance;
    ASSERT_EQ(tracker.Progress, 0);
    platform::Object* point = Path("Levels/Level60/ObjectivePoint0");
    ASSERT_NE(point, nullptr);
    tracker.Player->transform().SetPosition(point->transform().position());
    Frames(3);
    EXPECT_EQ(tracker.Progress, 1);
    EXPECT_FALSE(point->activeSelf());
    // The banner stays up 2 s, then the Kill objective's soldiers come on and set its count.
    EXPECT_TRUE(tracker.toFade->activeSelf());
    Frames(62);
    EXPECT_FALSE(tracker.toFade->activeSelf());
    EXPECT_EQ(tracker.Enemies, 2);
    EXPECT_EQ(missioncharacters::LivingEnemies().size(), 3u); // the guard of the point and the two
}

TEST_F(MissionSceneTest, AShotFromThePlayersGunKillsAnEnemy) {
    Start(1, 4, true);
    TypingStyle::instace->OkBtn();  // the briefing keeps the enemies switched off until OK
    Frames(2);
    const std::vector<HealthComponent*> living = missioncharacters::LivingEnemies();
    ASSERT_GT(living.size(), 0u);
    CameraController* camera = CameraController::Main();
    ASSERT_NE(camera, nullptr);
    PlayerArsenal* arsenal = camera->weaponObj->GetComponent<PlayerArsenal>();
    ASSERT_TRUE(arsenal->GiveWeapon(WeaponCatalogue::ById("heavysniper")->position));
    ASSERT_TRUE(arsenal->SelectWeapon(WeaponCatalogue::ById("heavysniper")->position));
    Frames(1);
    platform::Object& target = living.front()->object();
    platform::Collider* head = nullptr;
    target.ForEachInHierarchy([&](platform::Object& o) {
        if (o.name == "NeckHead") head = o.GetComponentInChildren<platform::Collider>();
    });
    ASSERT_NE(head, nullptr);
    // Stand in front of it and look at its head.
    const glm::vec3 at = target.transform().position();
    camera->playerObj->GetComponent<PlayerMotor>()->Teleport(at + target.transform().forward() * 6.0f, 0.0f);
    platform::Physics::SyncTransforms();
    camera->LookAtPoint(head->transform().TransformPoint(head->center));
    Firearm* gun = arsenal->CurrentFirearm();
    ASSERT_TRUE(gun->Fire());
    Frames(2);
    EXPECT_EQ(ObjectiveHandler::instance->GlobalEnemyKillCount, 1);
    EXPECT_EQ(missioncharacters::LivingEnemies().size(), living.size() - 1);
}

// Straight into a level without the menu's environment choice: the map falls back to the desert,
// and the objectives must play the desert as well (its kill target, not the other branch's).
TEST_F(MissionSceneTest, ALevelStartedWithoutAnEnvironmentPlaysTheDesertItShows) {
    const struct {
        const char* saved;  // environment key saved as 1 beforehand, or none
        const char* chosen;
    } cases[] = {{nullptr, "Desert"}, {"City", "City"}, {"Ship", "Ship"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved ? c.saved : "none");
        for (const char* key : {"Desert", "City", "Arabic", "Ship"}) Prefs::DeleteKey(key);
        if (c.saved) Prefs::SetInt(c.saved, 1);
        content::EnsureEnvironmentChosen();
        EXPECT_EQ(Prefs::GetInt(c.chosen), 1);
        for (const char* key : {"Desert", "City", "Arabic", "Ship"})
            if (std::string(key) != c.chosen) {
                EXPECT_FALSE(Prefs::HasKey(key)) << key;
            }
    }
    for (const char* key : {"Desert", "City", "Arabic", "Ship"}) Prefs::DeleteKey(key);
    ASSERT_EQ(content::ChooseMission(1, 0), "");
    content::EnsureEnvironmentChosen();
    Engine::Get().LoadSceneNow(content::MissionSceneIndex());
    Frames(2);
    ASSERT_NE(ObjectiveHandler::instance.get(), nullptr);
    EXPECT_EQ(ObjectiveHandler::instance->Enemies, MissionData::Get().levels[0]->totalKillCount);
}

TEST_F(MissionSceneTest, ALevelTheDataCannotPlayIsRefusedWithItsProblem) {
    MissionData broken = MissionData::Load(BLACKLINE_CONTENT_DATA_DIR);
    broken.problems.push_back({"levels.json", "levels[5].totalKillCount", "missing", 5});
    broken.levels[5].reset();  // as the reader leaves a level it could not read
    MissionData::Set(broken);
    Prefs::SetInt("TotalEarning", 4321);
    EXPECT_EQ(content::ChooseMission(1, 5), "cannot start level 5: levels.json: levels[5].totalKillCount: missing");
    EXPECT_EQ(content::ChooseMission("2:4"), "");
    EXPECT_EQ(content::ChooseMission("2-4"), "expected CAMPAIGN:LEVEL (for example 1:0), got \"2-4\"");
    EXPECT_EQ(content::ChooseMission(5, 1), "campaign 5 is not 1..4");
    // Reached some other way (a stale key), the scene says why instead of playing.
    LevelSelection::ChooseLevel(0, 5);
    Engine::Get().LoadSceneNow(content::MissionSceneIndex());
    Frames(1);
    EXPECT_EQ(ObjectiveHandler::instance.get(), nullptr);
    ASSERT_NE(Path("Canvas/DataError/Message"), nullptr);
    EXPECT_EQ(Prefs::GetInt("TotalEarning"), 4321);
    // The other levels still play.
    Start(2, 4, true);
    ASSERT_NE(ObjectiveHandler::instance.get(), nullptr);
    EXPECT_EQ(ObjectiveHandler::instance->currentLevel, 4);
    EXPECT_EQ(ObjectiveHandler::instance->Enemies, 6);
    MissionData::Set(MissionData::Load(BLACKLINE_CONTENT_DATA_DIR));
}

// F3's drawing of the soldiers' senses lies under the UI: an open panel covers it, while the
// view round it shows the rings and a legend that names every colour the drawing uses.
TEST_F(MissionSceneTest, TheSoldiersDebugDrawingLiesUnderThePanelsWithALegend) {
    static constexpr int W = 640, H = 360;
    std::string error;
    ASSERT_TRUE(platform::RenderSystem::Get().Init(platform::DisplayOptions::Offscreen(W, H), &error)) << error;
    Start(1, 0, true);
    TypingStyle::instace->OkBtn();
    Frames(2);
    const std::vector<HealthComponent*> living = missioncharacters::LivingEnemies();
    ASSERT_FALSE(living.empty());
    CameraController::Main()->LookAtPoint(living.front()->transform().position() + glm::vec3(0, 1, 0));
    Frames(1);
    auto shot = [](bool debug) {
        AI::SetShowAllDebug(debug);
        platform::RenderSystem::Get().Render();
        std::optional<platform::Image> image = platform::RenderSystem::Get().renderer().ReadPixels();
        AI::SetShowAllDebug(false);
        return image.value_or(platform::Image());
    };
    struct Box {
        float x, y, w, h;
    };
    auto differing = [](const platform::Image& a, const platform::Image& b, Box box) {
        int n = 0;
        for (int y = std::max(0, int(box.y)); y < std::min(H, int(box.y + box.h)); ++y)
            for (int x = std::max(0, int(box.x)); x < std::min(W, int(box.x + box.w)); ++x)
                n += a.PixelRgba8(x, y) != b.PixelRgba8(x, y);
        return n;
    };
    // The largest change of one colour channel inside the box, 0..255.
    auto largestChange = [](const platform::Image& a, const platform::Image& b, Box box) {
        int most = 0;
        for (int y = std::max(0, int(box.y)); y < std::min(H, int(box.y + box.h)); ++y)
            for (int x = std::max(0, int(box.x)); x < std::min(W, int(box.x + box.w)); ++x)
                for (int shift : {0, 8, 16})
                    most = std::max(most, std::abs(int(a.PixelRgba8(x, y) >> shift & 255) -
                                                   int(b.PixelRgba8(x, y) >> shift & 255)));
        return most;
    };
    const glm::vec2 legendAt = AiDebugDraw::LegendOrigin({W, H}), legendSize = AiDebugDraw::LegendSize({W, H});
    const Box legend{legendAt.x, legendAt.y, legendSize.x, legendSize.y};
    const glm::vec3 feet = platform::Camera::main()->WorldToScreenPoint(living.front()->transform().position());
    const Box soldier{feet.x - 12, feet.y - 12, 24, 24};
    {
        SCOPED_TRACE("playing");
        const platform::Image off = shot(false), on = shot(true);
        EXPECT_GT(differing(off, on, legend), int(legend.w * legend.h) / 3) << "the legend is drawn";
        EXPECT_GT(differing(off, on, soldier), 0) << "the ring at the soldier's feet";
        EXPECT_EQ(differing(off, shot(false), {0, 0, W, H}), 0) << "switched off, nothing of it stays";
    }
    for (HealthComponent* h : living) {
        const AI* ai = h->GetComponent<AI>();
        ASSERT_NE(ai, nullptr);
        for (const AiDebugDraw::Shape& shape : AiDebugDraw::ShapesOf(*ai)) {
            bool named = false;
            for (const AiDebugDraw::LegendEntry& e : AiDebugDraw::Legend())
                named = named || (e.kind == shape.kind && e.r == shape.r && e.g == shape.g && e.b == shape.bl);
            EXPECT_TRUE(named) << "a " << (shape.kind == AiDebugDraw::Shape::Line ? "line" : "ring") << " of colour "
                               << shape.r << " " << shape.g << " " << shape.bl << " is not in the legend";
        }
    }
    UiManager::instance->PauseButton();
    Frames(1);
    const platform::ui::UiRect r =
        UiManager::instance->PausePannel->GetComponent<platform::ui::RectTransform>()->screenRect();
    const Box panel{r.x, r.y, r.width, r.height};
    ASSERT_GT(panel.w * panel.h, 0.0f);
    ASSERT_GT(soldier.x, panel.x);
    ASSERT_LT(soldier.x + soldier.w, panel.x + panel.w) << "the soldier is behind the panel";
    {
        SCOPED_TRACE("paused");
        const platform::Image off = shot(false), on = shot(true);
        // The panel lets 3% of the view through: the drawing under it may tint it by as much.
        EXPECT_LE(largestChange(off, on, panel), 12) << "the drawing shows over the pause panel";
        EXPECT_GT(differing(off, on, legend), 0) << "the legend, clear of the panel, is still there";
    }
    platform::RenderSystem::Get().Shutdown();
}

// From the menu's loading screen into a level, in a real (offscreen) display: the first frame the
// screen shows of the mission has its HUD filled, not the placeholders it is built with (a black
// view, "/0", "00:00").
TEST_F(MissionSceneTest, TheFirstFrameShownOfAMissionIsSetUp) {
    std::string error;
    ASSERT_TRUE(platform::RenderSystem::Get().Init(platform::DisplayOptions::Offscreen(320, 180), &error)) << error;
    struct Shown {
        std::string timer, target;
        bool playerActive;
    };
    std::vector<Shown> shown; // every mission frame the display drew
    const int overlay = platform::RenderSystem::Get().AddOverlay(10, [&](platform::Painter2D&) {
        if (Engine::Get().activeScene().name() != "Mission1" || !UiManager::instance) return;
        TimeController* clock = TimeController::Instance.get();
        shown.push_back({clock ? clock->timecounterText->text : "", UiManager::instance->TotalKill->text,
                         UiManager::instance->Player->activeInHierarchy()});
    });
    Prefs::SetInt("Desert", 1);
    ASSERT_EQ(content::ChooseMission(1, 0), "");
    Engine::Get().LoadSceneNow(Engine::Get().BuildIndexOf("MainMenu"));
    auto frame = [] {
        platform::RenderSystem::Get().BeginFrame(kFrame);
        Engine::Get().Frame(kFrame);
        platform::InputState::Main().EndFrame();
    };
    for (int i = 0; i < 2; ++i) frame();
    Async_Loading* loading = platform::FindObjectOfType<Async_Loading>(true);
    ASSERT_NE(loading, nullptr);
    loading->object().SetActive(true); // as the level list's START shows it
    loading->loadButton();
    for (int guard = 0; guard < 400 && shown.size() < 3; ++guard) frame();
    platform::RenderSystem::Get().RemoveOverlay(overlay);
    platform::RenderSystem::Get().Shutdown();
    ASSERT_GE(shown.size(), 3u) << "the mission was never shown";
    const int target = MissionData::Get().levels[0]->totalKillCount;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE("mission frame " + std::to_string(i));
        EXPECT_NE(shown[i].timer, "00:00");
        EXPECT_EQ(shown[i].target, std::string("/").append(std::to_string(target)));
        EXPECT_TRUE(shown[i].playerActive) << "the player (and its camera) is switched on";
    }
}

}  // namespace

namespace {

// After a win, the next level and a loss the store holds only keys of the saved-key table and
// the keys built from names (the kill key of the soldier template, saved-run and intro markers).
TEST_F(MissionSceneTest, AMissionWritesOnlyTheNamedKeys) {
    Start(1, 0, true);
    for (int guard = 0; guard < 200 && !UiManager::instance->CompletePannel->activeSelf(); ++guard) {
        for (HealthComponent* h : missioncharacters::LivingEnemies()) missioncharacters::KillAsPlayer(*h);
        Frames(10);
    }
    ASSERT_TRUE(UiManager::instance->CompletePannel->activeSelf());
    UiManager::instance->NextLevelButton();
    Frames(3);
    UiManager::instance->Player->GetComponent<PlayerAvatar>()->ApplyDamage(1e6f);
    Frames(100);
    ASSERT_TRUE(UiManager::instance->FailPannel->activeSelf());
    std::size_t known = 0;
    for (const SavedKeyInfo& k : SavedKeys::All()) known += Prefs::HasKey(k.key);
    for (const char* built : {"EnemySoldier", "Mission1Saved", "IntroMissionOne"}) known += Prefs::HasKey(built);
    EXPECT_TRUE(Prefs::HasKey("EnemySoldier"));
    EXPECT_EQ(Prefs::Store().KeyCount(), known);
}

}  // namespace
