/*
 * Builds a small range entirely from code: a navigation surface, blocks for ground and walls, a
 * light, one object holding the faction registry and the debug drawing, then the player and a
 * single soldier of faction 2. Block gives each piece its collider, navigation mark and visible
 * box from the same centre and size, so what is seen and what is hit agree. The player and the
 * soldier are made last, when the ground and the registry are already there.
 */
#include "content/scenes/AiRangeScene.h"

#include "content/player/FirstPersonPlayer.h"
#include "content/prefabs/SoldierPrefab.h"
#include "game/ai/AI.h"
#include "game/ai/AiDebugDraw.h"
#include "kit/characters/CharacterLayers.h"
#include "kit/characters/FactionRegistry.h"
#include "kit/player/PlayerMotor.h"
#include "platform/nav/NavGeometryMark.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderSettings.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace scenes {

namespace {

using platform::Object;

void Block(platform::Scene& scene, const char* name, glm::vec3 centre, glm::vec3 size, platform::Color colour,
           platform::NavArea area) {
    Object& o = scene.CreateObject(name);
    o.transform().SetPosition(centre);
    // The navigation area also picks the layer: walkable pieces belong to the world, and
    // everything else counts as solid cover.
    o.layer = area == platform::NavArea::Walkable ? characterlayers::kWorld : characterlayers::kSolidCover;
    o.AddComponent<platform::BoxCollider>().size = size;
    o.AddComponent<platform::NavGeometryMark>().area = area;
    Object& look = platform::CreatePrimitive(scene, platform::PrimitiveType::Box, "Look", colour, &o);
    // Only the visible child is scaled. Scaling the parent would apply the size a second time to
    // the collider.
    look.transform().SetLocalScale(size);
}

}  // namespace

void BuildAiRangeScene(platform::Scene& scene) {
    auto& surface = scene.CreateObject("Navigation").AddComponent<platform::NavMeshSurface>();
    surface.agentRadius = 0.4f;
    surface.agentHeight = 1.8f;
    // The centre lies half the thickness below zero, which puts the top face at y = 0. The walls
    // are raised by half their height to stand on it: 1.5 for 3, 0.5 for 1.
    Block(scene, "Ground", {0.0f, -0.5f, 10.0f}, {80.0f, 1.0f, 80.0f}, platform::Color(0.55f, 0.52f, 0.44f),
          platform::NavArea::Walkable);
    Block(scene, "Wall", {0.0f, 1.5f, 12.0f}, {6.0f, 3.0f, 0.5f}, platform::Color(0.62f, 0.58f, 0.52f),
          platform::NavArea::Obstacle);
    Block(scene, "LowWall", {8.0f, 0.5f, 8.0f}, {4.0f, 1.0f, 0.5f}, platform::Color(0.5f, 0.47f, 0.42f),
          platform::NavArea::Obstacle);
    Object& sun = scene.CreateObject("Sun");
    sun.transform().LookAt(glm::normalize(glm::vec3(0.4f, -1.0f, 0.5f)));
    sun.AddComponent<platform::Light>();

    Object& manager = scene.CreateObject(FactionRegistry::kObjectName);
    manager.AddComponent<FactionRegistry>();
    manager.AddComponent<AiDebugDraw>();

    playerbuild::FirstPersonPlayer player = playerbuild::BuildFirstPersonPlayer(scene);
    // The scenario commands refuse to drive a player that is switched off.
    player.player->SetActive(true);

    Object& guard = platform::Instantiate(prefabs::Soldier(2), {0.0f, 0.0f, 20.0f},
                                          glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
    guard.name = "Guard";
    if (AI* ai = guard.GetComponent<AI>()) ai->standWatch = true;
}

}  // namespace scenes
