/*
 * Renders the built player offscreen and checks that a zoomed gun stays out of the middle of the
 * picture. The fixture starts the renderer, then loads a one-scene build list whose callback
 * builds the player and fills fp. The test steps frames with Frames, then compares two Shot
 * pictures that differ only in whether the view camera draws.
 */
#include "content/player/FirstPersonPlayer.h"

#include "kit/player/CameraController.h"
#include "kit/weapons/PlayerArsenal.h"
#include "kit/weapons/WeaponCatalogue.h"
#include "platform/input/InputState.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TestComponents.h"
#include "platform/time/Time.h"

#include <gtest/gtest.h>

#include <string>

using platform::Engine;
using platform::RenderSystem;

namespace {

constexpr int W = 320, H = 180;

struct FirstPersonPlayerView : ::testing::Test {
    platform::testing::EngineFixtureReset reset;
    playerbuild::FirstPersonPlayer fp;
    FirstPersonPlayerView() {
        platform::Prefs::Close();
        platform::Time::SetTimeScale(1.0f);
        platform::InputState::Main().Clear();
        std::string error;
        // EXPECT, because the ASSERT macros return from the function and cannot be used in a
        // constructor.
        EXPECT_TRUE(RenderSystem::Get().Init(platform::DisplayOptions::Offscreen(W, H), &error)) << error;
        Engine::Get().SetBuildList({{"View", [this](platform::Scene& s) {
                                         fp = playerbuild::BuildFirstPersonPlayer(s);
                                         // The builder leaves the player switched off, and this
                                         // scene has nothing else to switch it on.
                                         fp.player->SetActive(true);
                                     }}});
        Engine::Get().LoadSceneNow(0);
    }
    ~FirstPersonPlayerView() override {
        platform::InputState::Main().Clear();
        // The scene goes before the renderer shuts down, so its objects are released while the
        // renderer still exists.
        Engine::Get().Reset();
        RenderSystem::Get().Shutdown();
        platform::Prefs::Close();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            RenderSystem::Get().BeginFrame(1.0f / 30);
            Engine::Get().Frame(1.0f / 30);
            platform::InputState::Main().EndFrame();
        }
    }
    static platform::Image Shot() {
        RenderSystem::Get().Render();
        auto image = RenderSystem::Get().renderer().ReadPixels();
        EXPECT_TRUE(image);
        return image ? *image : platform::Image();
    }
};

// Zoomed in, the weapon in hand keeps clear of what the player aims at: nothing of it is drawn in
// a box around the crosshair a soldier's height tall, for every gun that zooms (the scoped ones
// hide it behind the scope).
TEST_F(FirstPersonPlayerView, AZoomedGunLeavesTheTargetInSight) {
    Frames(2);
    PlayerArsenal& arsenal = *fp.arsenal;
    platform::Camera* hands = fp.controller->viewCamera.get();
    ASSERT_NE(hands, nullptr);
    int checked = 0;
    for (const WeaponStats& stats : WeaponCatalogue::All()) {
        if (stats.kind == WeaponKind::Melee || stats.kind == WeaponKind::Grenade) continue;
        SCOPED_TRACE(std::string(stats.id));
        platform::InputState::Main().Release(platform::InputState::kZoom);
        Frames(3);
        // Just the knife, sidearm and grenade are carried from the start, so each gun is given
        // before it is selected.
        arsenal.GiveWeapon(stats.position);
        ASSERT_TRUE(arsenal.SelectWeapon(stats.position));
        platform::InputState::Main().Press(platform::InputState::kZoom);
        Frames(45); // drawn, raised and settled
        ASSERT_TRUE(fp.controller->zoomed);
        const platform::Image withGun = Shot();
        const bool shown = hands->enabled();
        // No frame is stepped between the two pictures, so any differing pixel belongs to the gun.
        // The camera may already be off, so its earlier state is put back rather than simply
        // switching it on.
        hands->SetEnabled(false);
        const platform::Image world = Shot();
        hands->SetEnabled(shown);
        int covered = 0, elsewhere = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const bool differs = withGun.PixelRgba8(x, y) != world.PixelRgba8(x, y);
                // At 320 by 180 this box reaches x 139 to 181 and y 55 to 125.
                const bool nearAim = std::abs(x - W / 2) < H / 8 && std::abs(y - H / 2) < H / 5;
                (nearAim ? covered : elsewhere) += differs;
            }
        EXPECT_EQ(covered, 0) << "pixels of the gun around the crosshair";
        if (!stats.scope) {
            EXPECT_GT(elsewhere, 0) << "the gun is still in view, lower down";
        }
        ++checked;
    }
    // Keeps the test from passing when the loop has skipped nearly everything.
    EXPECT_GT(checked, 10);
}

} // namespace
