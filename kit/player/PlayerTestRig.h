/*
 * Builds small physics scenes and a complete player in code, then steps the engine by hand so that
 * tests run at a fixed rate. A test passes a builder to KitScene::Load, which registers it as the
 * only scene, loads it and runs one frame; inside the builder, Box and BuildPlayer create the
 * objects. After that the test alternates between changing input and calling Frames or Seconds.
 * Input and time scale are shared by the whole process, so the fixture resets them on both sides
 * of a test.
 */
#pragma once
// Test support for the player and weapon kit: a scene with a floor and a player built the way the
// mission builds one (avatar, input, body, motor, lean point, camera with its controller, a weapon
// set with the catalogue weapons asked for), stepped at 30 frames per second.
#include "kit/effects/ImpactEffects.h"
#include "kit/effects/ObjectPool.h"
#include "kit/effects/PositionalAudio.h"
#include "kit/player/CameraController.h"
#include "kit/player/PlayerAvatar.h"
#include "kit/player/PlayerInput.h"
#include "kit/player/PlayerMotor.h"
#include "kit/weapons/Firearm.h"
#include "kit/weapons/PlayerArsenal.h"
#include "kit/weapons/WeaponCatalogue.h"
#include "platform/input/InputState.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterBody.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TestComponents.h"
#include "platform/time/Time.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kittest {

constexpr float kFrame = 1.0f / 30.0f;

// The size is the full extent, not half of it: a floor centred at y -0.5 with height 1 has its top
// at 0.
inline platform::Object& Box(platform::Scene& s, const std::string& name, glm::vec3 centre, glm::vec3 size,
                             platform::Object* parent = nullptr) {
    platform::Object& o = s.CreateObject(name, parent);
    o.transform().SetPosition(centre);
    o.AddComponent<platform::BoxCollider>().size = size;
    return o;
}

// Every catalogue weapon's id, in list order.
inline std::vector<std::string> CatalogueIds() {
    std::vector<std::string> ids;
    for (const WeaponStats& s : WeaponCatalogue::All()) ids.emplace_back(s.id);
    return ids;
}

// Plain pointers to objects the scene owns; they are of use only while that scene stays loaded.
struct PlayerRig {
    platform::Object* player = nullptr;
    PlayerAvatar* avatar = nullptr;
    PlayerMotor* motor = nullptr;
    PlayerInput* input = nullptr;
    CameraController* camera = nullptr;
    PlayerArsenal* arsenal = nullptr;
    platform::Object* weapons = nullptr;
};

// The player at the origin facing +Z; `weaponIds` fill the weapon list in order, all carried.
inline PlayerRig BuildPlayer(platform::Scene& s, const std::vector<std::string>& weaponIds) {
    PlayerRig rig;
    platform::Object& effects = s.CreateObject("Effects");
    effects.AddComponent<ObjectPool>();
    effects.AddComponent<PositionalAudio>().voices = 4;
    auto& fx = effects.AddComponent<ImpactEffects>();
    fx.decalCount = 4;
    fx.burstCount = 4;
    fx.tracerCount = 2;
    platform::Object& player = s.CreateObject("Player");
    // Firearm::FindOwner climbs from a weapon through its parents and stops at this tag or at a
    // PlayerAvatar, so either one marks the player as the shooter.
    player.tag = "Player";
    rig.player = &player;
    rig.avatar = &player.AddComponent<PlayerAvatar>();
    rig.input = &player.AddComponent<PlayerInput>();
    auto& body = player.AddComponent<platform::CharacterBody>();
    body.radius = 0.35f;
    body.height = 1.8f;
    // Half the height, which puts the bottom of the capsule at the player's own position.
    body.center = {0.0f, 0.9f, 0.0f};
    rig.motor = &player.AddComponent<PlayerMotor>();
    platform::Object& lean = player.CreateChild("LeanPoint");
    // 1.62 is the standing height of 1.8 less the motor's default eyeBelowTop of 0.18.
    lean.transform().SetLocalPosition({0.0f, 1.62f, 0.0f});
    auto& leanCollider = lean.AddComponent<platform::SphereCollider>();
    leanCollider.radius = 0.22f;
    rig.motor->leanPos = &lean;
    rig.motor->leanCol = &leanCollider;
    // Hanging the camera from the lean point, and the weapons from the camera, makes a lean carry
    // the view and the gun along.
    platform::Object& camera = lean.CreateChild("Main Camera");
    camera.tag = "MainCamera";
    camera.AddComponent<platform::Camera>();
    rig.camera = &camera.AddComponent<CameraController>();
    rig.camera->playerObj = &player;
    platform::Object& weapons = camera.CreateChild("Weapons");
    rig.weapons = &weapons;
    rig.camera->weaponObj = &weapons;
    rig.arsenal = &weapons.AddComponent<PlayerArsenal>();
    // Both arsenal lists grow together, so one index means the same weapon in each. An id the
    // catalogue lacks still gives an object, because the result of LoadStats is not checked; its
    // stats then stay at their defaults.
    for (const std::string& id : weaponIds) {
        platform::Object& w = weapons.CreateChild(id);
        w.AddComponent<Firearm>().LoadStats(id);
        w.SetActive(false);
        rig.arsenal->weaponOrder.emplace_back(&w);
        rig.arsenal->carried.push_back(1);
    }
    rig.arsenal->firstWeapon = 0;
    return rig;
}

// The builder is kept as a member because the registered scene calls it through the fixture
// whenever that scene is loaded, not just the first time.
struct KitScene : ::testing::Test {
    platform::testing::EngineFixtureReset reset;
    std::function<void(platform::Scene&)> build;

    KitScene() {
        platform::InputState::Main().Clear();
        platform::Time::SetTimeScale(1.0f);
    }
    ~KitScene() override {
        platform::InputState::Main().Clear();
        platform::Time::SetTimeScale(1.0f);
    }
    // The builder has to be stored before the load, which runs it. The single frame lets new
    // components update once before the test looks at them.
    void Load(std::function<void(platform::Scene&)> builder) {
        build = std::move(builder);
        platform::Engine::Get().SetBuildList({{"Test", [this](platform::Scene& s) { build(s); }}});
        platform::Engine::Get().LoadSceneNow(0);
        Frames(1);
    }
    // Input is closed after the engine frame, so that frame still sees what the test pressed
    // before it.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            platform::Engine::Get().Frame(kFrame);
            platform::InputState::Main().EndFrame();
        }
    }
    // Rounds to the nearest frame: 0.5 seconds is 15 frames. Plain truncation could lose a frame
    // when the division lands just under a whole number.
    static void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }
};

}  // namespace kittest
