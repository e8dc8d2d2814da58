/*
 * Draws the map as a real camera above the player and marker objects placed over the things it
 * shows. OnEnable builds the camera under its own root, and OnDisable destroys it together with
 * the markers. In between, OnLateUpdate moves everything each frame, taking markers from three
 * pools through Marker and hiding the leftovers through HideFrom. The pools grow to the largest
 * number needed while the map is open and are emptied when it closes.
 */
#include "game/hazards/LevelMap.h"

#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Describe.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

#include <glm/geometric.hpp>

BL_DEFINE_COMPONENT(LevelMap, platform::Component)

void LevelMap::Describe(platform::Describer<LevelMap>& d) {
    d.Field("player", &LevelMap::player);
    d.Field("objectives", &LevelMap::objectives);
    d.Field("height", &LevelMap::height);
    d.Field("knownRange", &LevelMap::knownRange);
    d.Field("markerSize", &LevelMap::markerSize);
    d.Property<int>("enemyMarkers", &LevelMap::enemyMarkers, nullptr);
}

void LevelMap::OnEnable() {
    // The view is a root of its own: the map object may be a HUD panel.
    platform::Object& root = platform::CreateObject("MapView");
    platform::Object& cam = root.CreateChild("MapCamera");
    auto& c = cam.AddComponent<platform::Camera>();
    c.fieldOfView = 50.0f;
    // Scales with the height so the ground stays in view: at 75 units up the camera sees as far as
    // 225.
    c.farClipPlane = height * 3.0f;
    c.clearFlags = platform::CameraClear::SolidColor;
    c.backgroundColor = {0.08f, 0.1f, 0.12f, 1.0f};
    c.depth = 5.0f;
    view = &cam;
    viewRoot = &root;
    // Places the camera and markers at once, so the view does not start out at the origin.
    OnLateUpdate();
}

void LevelMap::OnDisable() {
    // The markers are children of the view root. Emptying the pools here makes the next opening
    // build new ones under the new root.
    Clear();
    if (platform::Object* v = viewRoot.get()) platform::Destroy(*v);
    view.reset();
    viewRoot.reset();
}

void LevelMap::Clear() {
    for (Pool* pool : {&playerMarker, &objectiveMarkers, &enemyMarkerPool}) {
        for (const auto& m : *pool)
            if (platform::Object* o = m.get()) platform::Destroy(*o);
        pool->clear();
    }
    enemyMarkers_ = 0;
}

void LevelMap::HideFrom(Pool& pool, std::size_t used) {
    for (std::size_t i = used; i < pool.size(); ++i)
        if (platform::Object* o = pool[i].get()) o->SetActive(false);
}

// Returns a visible marker for slot `i`: a live one is shown again, a destroyed one is replaced in
// its slot, and a missing one is appended. `i` may be at most the pool's size, which holds because
// callers count up from 0. Name, colour and shape matter only when the marker is made.
platform::Object& LevelMap::Marker(Pool& pool, std::size_t i, const char* name, glm::vec4 colour, bool pointer) {
    if (i < pool.size())
        if (platform::Object* o = pool[i].get()) {
            o->SetActive(true);
            return *o;
        }
    platform::Scene& scene = platform::Engine::Get().activeScene();
    platform::Object& m = platform::CreatePrimitive(scene, pointer ? platform::PrimitiveType::Cone : platform::PrimitiveType::Cylinder,
                                                    name, platform::Color(colour.r, colour.g, colour.b, colour.a), viewRoot.get());
    auto& r = *m.GetComponent<platform::MeshRenderer>();
    r.material().SetShader("Unlit/Color");
    r.castShadows = false;
    if (i < pool.size()) pool[i] = &m; else pool.push_back(&m);
    return m;
}

void LevelMap::OnLateUpdate() {
    const platform::Object* me = player.get();
    platform::Object* cam = view.get();
    if (!me || !cam) return;
    const glm::vec3 at = me->transform().position();
    cam->transform().SetPosition(at + glm::vec3(0.0f, height, 0.0f));
    // The player's forward serves as the up direction, so the map turns with the player. World up
    // would run parallel to the line of sight and give no usable orientation.
    cam->transform().LookAt(at, me->transform().forward());
    const float lift = 1.0f;
    platform::Object& self = Marker(playerMarker, 0, "PlayerMarker", {0.2f, 1.0f, 0.35f, 1.0f}, true);
    glm::vec3 facing = me->transform().forward();
    facing.y = 0.0f;
    // A player facing straight up or down leaves nothing after flattening, and normalising a zero
    // vector would give invalid numbers.
    if (glm::length(facing) < 1e-4f) facing = {0, 0, 1};
    self.transform().SetPosition(at + glm::vec3(0, lift + 0.5f, 0));
    // The cone's apex (its +Y) turned to where the player faces.
    self.transform().LookAt(self.transform().position() + glm::normalize(facing));
    // LookAt aims +Z, and this quarter turn about the marker's own X axis brings +Y onto that
    // direction, so it has to come second.
    self.transform().Rotate(glm::vec3(90.0f, 0.0f, 0.0f), platform::Space::Self);
    self.transform().SetLocalScale({markerSize, markerSize * 1.4f, markerSize});
    std::size_t goals = 0;
    for (const auto& o : objectives)
        if (const platform::Object* goal = o.get(); goal && goal->activeInHierarchy()) {
            // The slot number advances only for active objectives: with the second of three
            // inactive, slots 0 and 1 are used and slot 2, if it was made earlier, is hidden
            // below.
            platform::Object& m = Marker(objectiveMarkers, goals++, "ObjectiveMarker", {1.0f, 0.85f, 0.15f, 1.0f}, false);
            m.transform().SetPosition(goal->transform().position() + glm::vec3(0, lift, 0));
            m.transform().SetLocalScale({markerSize * 1.2f, 0.1f, markerSize * 1.2f});
        }
    HideFrom(objectiveMarkers, goals);
    std::size_t enemies = 0;
    for (const platform::Object* npc : platform::FindObjectsWithTag("NPC")) {
        const glm::vec3 p = npc->transform().position();
        // Measured in three dimensions, so height counts too. An NPC at exactly knownRange is
        // still shown.
        if (glm::distance(p, at) > knownRange) continue;
        platform::Object& m = Marker(enemyMarkerPool, enemies++, "EnemyMarker", {1.0f, 0.2f, 0.15f, 1.0f}, false);
        m.transform().SetPosition(p + glm::vec3(0, lift, 0));
        m.transform().SetLocalScale({markerSize * 0.8f, 0.1f, markerSize * 0.8f});
    }
    HideFrom(enemyMarkerPool, enemies);
    enemyMarkers_ = static_cast<int>(enemies);
}
