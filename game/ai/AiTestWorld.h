#pragma once
// A small level for the agent's tests: a 60 x 60 navmesh floor, a wall of solid cover across
// z = 10 (x -3..3), the "NPC Manager" with its registry, and a player (body capsule, main camera)
// at the origin. Soldiers are added by the test once the level is loaded.
#include "game/ai/AI.h"
#include "kit/characters/HealthComponent.h"
#include "kit/player/PlayerAvatar.h"
#include "kit/characters/CharacterLayers.h"
#include "kit/characters/FactionRegistry.h"
#include "kit/characters/NpcWeapon.h"
#include "platform/anim/AnimationController.h"
#include "platform/anim/SoldierPoseDriver.h"
#include "platform/nav/NavGeometryMark.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <string>

namespace aitest {

inline constexpr float kFrame = 1.0f / 30.0f;

inline void BuildWorld(platform::Scene& s) {
    auto& surface = s.CreateObject("Navigation").AddComponent<platform::NavMeshSurface>();
    surface.agentRadius = 0.4f;
    surface.agentHeight = 1.8f;
    surface.tileSize = 64;
    platform::Object& floor = s.CreateObject("Floor");
    floor.transform().SetPosition({0.0f, -0.5f, 0.0f});
    floor.AddComponent<platform::BoxCollider>().size = {60.0f, 1.0f, 60.0f};
    floor.AddComponent<platform::NavGeometryMark>().area = platform::NavArea::Walkable;
    platform::Object& wall = s.CreateObject("Wall");
    wall.layer = characterlayers::kSolidCover;
    wall.transform().SetPosition({0.0f, 1.5f, 10.0f});
    wall.AddComponent<platform::BoxCollider>().size = {6.0f, 3.0f, 0.5f};
    wall.AddComponent<platform::NavGeometryMark>();
    s.CreateObject(FactionRegistry::kObjectName).AddComponent<FactionRegistry>();
    platform::Object& player = s.CreateObject("Player");
    player.tag = "Player";
    player.layer = characterlayers::kPlayer;
    player.AddComponent<PlayerAvatar>();
    auto& body = player.AddComponent<platform::CapsuleCollider>();
    body.height = 1.8f;
    body.radius = 0.4f;
    body.center = {0.0f, 0.9f, 0.0f};
    platform::Object& camera = player.CreateChild("Main Camera");
    camera.tag = "MainCamera";
    camera.transform().SetLocalPosition({0.0f, 1.6f, 0.0f});
}

inline void Frames(int n) {
    for (int i = 0; i < n; ++i) platform::Engine::Get().Frame(kFrame);
}
inline void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }

inline platform::Object& Player() { return *platform::Find("Player"); }

// A soldier standing at `feet` (its origin rides 1 unit above the ground, at the hips), facing
// `yaw` degrees. `configure` runs before the agent's first enable.
template <class F>
AI& AddSoldier(const std::string& name, glm::vec3 feet, float yaw, F configure) {
    platform::Scene& s = platform::Engine::Get().activeScene();
    platform::Object& root = s.CreateObject(name);
    root.SetActive(false);
    root.tag = "NPC";
    root.layer = characterlayers::kCharacterBody;
    root.transform().SetPosition(feet + glm::vec3(0.0f, 1.0f, 0.0f));
    root.transform().SetEulerAngles({0.0f, yaw, 0.0f});
    platform::Object& model = root.CreateChild("Model");
    model.transform().SetLocalPosition({0.0f, -1.0f, 0.0f});
    model.AddComponent<platform::AnimationController>();
    model.AddComponent<platform::SoldierPoseDriver>();
    platform::Object& torso = model.CreateChild("Spine3");
    torso.tag = "HitBox";
    torso.layer = characterlayers::kHitBox;
    torso.transform().SetLocalPosition({0.0f, 1.3f, 0.0f});
    torso.AddComponent<platform::BoxCollider>().size = {0.5f, 0.8f, 0.3f};
    auto& nav = root.AddComponent<platform::NavMeshAgent>();
    nav.radius = 0.4f;
    nav.baseOffset = 1.0f;
    root.AddComponent<HealthComponent>();
    root.AddComponent<NpcWeapon>();
    AI& ai = root.AddComponent<AI>();
    ai.factionNum = 2;
    ai.objectWithAnims = &model;
    configure(ai);
    root.SetActive(true);
    return ai;
}
inline AI& AddSoldier(const std::string& name, glm::vec3 feet, float yaw) {
    return AddSoldier(name, feet, yaw, [](AI&) {});
}

// Writes a described field (private ones too) from a script-style value.
inline bool SetField(platform::Component& c, const char* field, const platform::Value& v) {
    const platform::FieldInfo* f = c.type().FindField(field);
    return f && f->set(c, v);
}
inline platform::Value GetField(const platform::Component& c, const char* field) {
    const platform::FieldInfo* f = c.type().FindField(field);
    return f ? f->get(c) : platform::Value();
}

}  // namespace aitest
