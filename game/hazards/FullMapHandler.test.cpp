/*
 * Opens and closes a full-screen map in a loaded mission scene and checks what is hidden, what
 * draws and what comes back. The fixture puts the handler and the map view on one inactive object,
 * as both depend on that object being switched on. SetUp loads the scene itself, so a test starts
 * with the map closed.
 */
#include "game/hazards/FullMapHandler.h"

#include "game/hazards/HazardTestScene.h"
#include "game/hazards/LevelMap.h"
#include "platform/render/RenderSystem.h"

#include <gtest/gtest.h>

using namespace hazardtest;

namespace {

class FullMapTest : public HazardTest {
protected:
    FullMapHandler* map = nullptr;
    LevelMap* view = nullptr;
    Object* controls = nullptr;

    void SetUp() override {
        HazardTest::SetUp();
        extra = [this](platform::Scene& s) {
            controls = &s.CreateObject("PlayerControl");
            Object& m = s.CreateObject("FullMap");
            // Switched off before the components are added, so their OnEnable work waits for Open.
            m.SetActive(false);
            map = &m.AddComponent<FullMapHandler>();
            map->fpsCamera = camera->GetComponent<platform::Camera>();
            map->controls = controls;
            view = &m.AddComponent<LevelMap>();
            view->player = player;
            // Measured from the player's start: 10 units is within the default knownRange of 45,
            // 80 is beyond it.
            for (float x : {10.0f, 80.0f}) {
                Object& e = s.CreateObject("Enemy");
                e.tag = "NPC";
                e.transform().SetPosition(kAway + glm::vec3(x, 0, 0));
            }
            Object& goal = s.CreateObject("Goal");
            view->objectives = {&goal};
        };
        Load();
    }
};

TEST_F(FullMapTest, OpeningHidesTheControlsAndTheViewClosingRestoresThem) {
    ASSERT_TRUE(camera->GetComponent<platform::Camera>()->enabled());
    platform::TouchControls& touch = platform::RenderSystem::Get().input().Touch();
    // Turned on first, since the handler restores touch only if it was on when the map opened.
    touch.enabled = true;
    map->Open();
    Frames(1);
    EXPECT_FALSE(camera->GetComponent<platform::Camera>()->enabled());
    EXPECT_FALSE(controls->activeSelf());
    EXPECT_FALSE(touch.enabled);
    // Only the map's own camera draws, high above the player.
    const auto drawing = platform::Camera::AllEnabled();
    ASSERT_EQ(drawing.size(), 1u);
    EXPECT_NEAR(drawing[0]->transform().position().y - player->transform().position().y, view->height, 1e-3f);
    EXPECT_EQ(view->enemyMarkers(), 1);  // the far enemy is not known
    map->Close();
    Frames(1);
    EXPECT_TRUE(camera->GetComponent<platform::Camera>()->enabled());
    EXPECT_TRUE(controls->activeSelf());
    EXPECT_TRUE(touch.enabled);
    // The touch controls are reached through the render system rather than the scene, so the test
    // switches them off itself.
    touch.enabled = false;
    // The map's camera is gone and the first-person camera is the one left.
    EXPECT_EQ(platform::Camera::AllEnabled().size(), 1u);
    EXPECT_EQ(CountNamed("EnemyMarker"), 0);
}

}  // namespace
