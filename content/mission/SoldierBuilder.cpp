/*
 * Prepares the scene for soldiers and hands out the roles that AiData holds for the chosen level.
 * BuildSoldiers sets up the faction registry and the navmesh input, then matches roles to the
 * level's own soldiers by index and creates the allies. Both kinds pass through GiveRole, which
 * has MakeRoute lay their waypoints, shifted by one common anchor. The player, level root, desert
 * parts and objectives are read from MissionBuild, so they must be in place first.
 */
#include "content/mission/SoldierBuilder.h"

#include "content/levels/AiData.h"
#include "content/mission/LevelBuilder.h"
#include "content/prefabs/SoldierPrefab.h"
#include "game/ai/AI.h"
#include "game/ai/AiDebugDraw.h"
#include "game/ai/VoiceLines.h"
#include "game/mission/ObjectiveHandler.h"
#include "kit/characters/FactionRegistry.h"
#include "kit/characters/WaypointRoute.h"
#include "platform/core/Log.h"
#include "platform/nav/NavGeometryMark.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Scene.h"

using platform::Object;

// With a desert start at (12, 0, -30) the anchor is (12, 0, 0), so a level point (3, 0, 40) ends
// up at (15, 0, 40).
glm::vec3 AiAnchor(bool desert, glm::vec3 playerSpawn) {
    return desert ? glm::vec3(playerSpawn.x, 0.0f, 0.0f) : glm::vec3(0.0f);
}

namespace {

// The ground the map builders laid becomes walkable navmesh input when the map marked nothing.
void EnsureNavmesh(MissionBuild& build) {
    bool surface = false, marked = false;
    build.scene.ForEachObject([&](Object& o) {
        surface = surface || o.GetComponent<platform::NavMeshSurface>();
        marked = marked || o.GetComponent<platform::NavGeometryMark>();
    });
    if (!surface) {
        auto& s = build.scene.CreateObject("Navigation").AddComponent<platform::NavMeshSurface>();
        s.agentRadius = 0.4f;
        s.agentHeight = 1.8f;
    }
    // A single mark anywhere in the scene counts as the map's own choice of ground, and nothing is
    // added to it.
    if (marked) return;
    // Marks just the direct children that have a collider; the root itself and deeper objects are
    // not looked at.
    auto markGround = [](Object* root) {
        if (!root) return;
        for (int i = 0; i < root->childCount(); ++i)
            if (root->GetChild(i)->GetComponent<platform::Collider>())
                root->GetChild(i)->AddComponent<platform::NavGeometryMark>().area = platform::NavArea::Walkable;
    };
    for (const auto& part : build.desertParts) markGround(part.get());
    markGround(build.scene.FindPath("Ground"));
}

// Waypoints keep the order of `points` and are numbered from 1, so the first one of route "Ally1"
// is "Ally1WP1". The holder object owns the returned component.
WaypointRoute& MakeRoute(Object& parent, const std::string& name, const std::vector<glm::vec3>& points, glm::vec3 anchor) {
    Object& holder = parent.CreateChild(name);
    auto& route = holder.AddComponent<WaypointRoute>();
    for (std::size_t k = 0; k < points.size(); ++k) {
        Object& w = holder.CreateChild(name + "WP" + std::to_string(k + 1));
        w.transform().SetPosition(anchor + points[k]);
        route.waypoints.emplace_back(&w);
    }
    return route;
}

// A role other than "hunt" or "watch" leaves both flags false. With an empty route the path name
// is cleared, but waypointRoute is not touched, so a soldier that already had a route keeps it.
void GiveRole(AI& ai, Object& routes, const std::string& routeName, const SoldierRole& s, glm::vec3 anchor) {
    ai.huntPlayer = s.role == "hunt";
    ai.standWatch = s.role == "watch";
    ai.patrolOnce = s.patrolOnce;
    ai.walkOnPatrol = s.walk;
    ai.firstWaypoint = s.firstWaypoint;
    ai.pathName = s.route.empty() ? std::string() : routeName;
    if (!s.route.empty()) ai.waypointRoute = &MakeRoute(routes, routeName, s.route, anchor);
    voicelines::Assign(ai, s.voice);
}

// The faction picks the prefab and is also written to the AI. The soldier's name doubles as its
// route name.
void PlaceAlly(Object& root, Object& routes, const SoldierRole& s, glm::vec3 anchor) {
    Object& soldier = platform::Instantiate(prefabs::Soldier(s.faction),
                                            anchor + s.position,
                                            missionbuild::Yaw(s.yaw), &root);
    soldier.name = s.name;
    AI* ai = soldier.GetComponent<AI>();
    if (!ai) return;
    ai->factionNum = s.faction;
    ai->followOnUse = s.followOnUse;
    GiveRole(*ai, routes, s.name, s, anchor);
}

// The level's own soldiers, in the order the level builder made them: with no environment chosen
// its level objects, outside the desert the templates of the first objective's soldiers; the
// desert has none (its level holds only the later objectives' soldiers, waiting).
std::vector<AI*> LevelSoldiers(MissionBuild& build) {
    std::vector<AI*> out;
    if (!build.levelRoot || (build.environmentChosen && build.desert)) return out;
    Object* level = build.levelRoot->FindChild("Level" + std::to_string(build.level));
    if (level && build.environmentChosen) level = level->FindChild(kSoldierTemplates);
    if (!level) return out;
    // Children without an AI are skipped, so an index counts soldiers, not children: with a crate
    // first and two soldiers after it, index 0 is the second child.
    for (int i = 0; i < level->childCount(); ++i)
        if (AI* ai = level->GetChild(i)->GetComponent<AI>()) out.push_back(ai);
    return out;
}

}  // namespace

void BuildSoldiers(MissionBuild& build) {
    Object& manager = build.scene.CreateObject(FactionRegistry::kObjectName);
    manager.AddComponent<FactionRegistry>().playerObj = build.player;
    manager.AddComponent<AiDebugDraw>();
    EnsureNavmesh(build);

    const AiData& data = AiData::Get();
    for (const std::string& p : data.reported.New(data.ProblemsOf(build.level))) platform::Log::Error(p);
    const LevelAi* level = data.ForLevel(build.level);
    // A level without AI data still gets the registry and the navmesh input, which is why those
    // are made above.
    if (!level) return;
    glm::vec3 spawn{0.0f};
    // Without data for the level the spawn stays at the origin, and so does a desert anchor.
    if (const auto& read = build.data.levels[static_cast<std::size_t>(build.level)]) spawn = read->playerSpawn.position;
    const glm::vec3 anchor = AiAnchor(build.desert, spawn);
    Object& root = build.scene.CreateObject("Level" + std::to_string(build.level));
    Object& routes = root.CreateChild("Routes");
    const std::vector<AI*> own = LevelSoldiers(build);
    // An index past the last soldier is skipped, which in a chosen desert covers every role, as
    // the list is empty there. Index 0 gets the route name "Soldier1".
    for (const SoldierRole& s : level->soldiers)
        if (s.ok && s.levelObject < static_cast<int>(own.size()))
            GiveRole(*own[static_cast<std::size_t>(s.levelObject)], routes, "Soldier" + std::to_string(s.levelObject + 1), s,
                     anchor);
    // The desert's start points and map parts are laid out by their own data: allies join the
    // other environments, where their points are checked against the navmesh.
    if (!build.desert)
        for (const SoldierRole& s : level->allies)
            if (s.ok) PlaceAlly(root, routes, s, anchor);
    if (level->objectiveRoute.empty() || !build.objectives) return;
    WaypointRoute& route = MakeRoute(routes, "ObjectiveRoute", level->objectiveRoute, anchor);
    if (build.level >= static_cast<int>(build.objectives->AllObjectives.size())) return;
    // The route goes to the last associated entry of each objective; with three entries the first
    // two stay as they are. The empty test matters because back() needs an element.
    for (Objective& objective : build.objectives->AllObjectives[static_cast<std::size_t>(build.level)].All)
        if (!objective.AsociatedObjects.empty()) objective.AsociatedObjects.back().waypointPathCity = &route;
}
