/*
 * Applies a planned layout to a scene whose player, levels and soldiers have already been built.
 * The short overload picks the chosen environment and goes on only if that map's spots are in the
 * scene; the long one asks the layout data for a plan, then moves existing objects and creates
 * routes and pickups. Nothing is moved or created until both the plan and the level's own object
 * are found, so an early return leaves the level data's placement whole. It has to run after the
 * soldiers' builder, because a patrol is recognised by the route it already holds.
 */
#include "content/mission/LayoutBuilder.h"

#include "content/mission/LevelBuilder.h"
#include "game/ai/AI.h"
#include "game/mission/ObjectiveHandler.h"
#include "kit/characters/WaypointRoute.h"
#include "kit/pickups/AmmoPickup.h"
#include "kit/pickups/MedKitPickup.h"
#include "kit/pickups/WeaponPickup.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

using missionbuild::Yaw;
using platform::Object;

namespace {

void PlaceAt(Object& o, const LayoutPoint& at) {
    o.transform().SetPosition(at.position);
    o.transform().SetRotation(Yaw(at.yaw));
}

// The spot name is the route's identity: if a child of that name already has a route, it is
// returned as it is and r.points is not read. Patrols given the same spot, or a patrol and the
// objective route, therefore share one route object.
WaypointRoute& MakeRoute(Object& routes, const LayoutRoute& r) {
    if (Object* made = routes.FindChild(r.spot))
        if (WaypointRoute* route = made->GetComponent<WaypointRoute>()) return *route;
    Object& holder = routes.CreateChild(r.spot);
    auto& route = holder.AddComponent<WaypointRoute>();
    for (std::size_t k = 0; k < r.points.size(); ++k) {
        Object& w = holder.CreateChild(r.spot + "WP" + std::to_string(k + 1));
        w.transform().SetPosition(r.points[k]);
        route.waypoints.emplace_back(&w);
    }
    return route;
}

// Any name other than the two tested, an empty one included, gives 5.
int WeaponNumber(const std::string& name) { return name == "M4" ? 3 : name == "MP5" ? 4 : 5; }

void PlacePickups(Object& levelObject, const LevelLayout& layout) {
    Object& holder = levelObject.CreateChild("Pickups");
    // One count runs across all kinds, so ammunition, a medical kit and more ammunition are
    // numbered 1, 2 and 3, and the children keep the order of layout.pickups.
    int n = 0;
    for (const LayoutPickup& p : layout.pickups) {
        Object& o = holder.CreateChild(std::string(PickupKindName(p.kind)) + std::to_string(++n));
        PlaceAt(o, p.at);
        switch (p.kind) {
            case PickupKind::Ammo: o.AddComponent<AmmoPickup>(); break;
            case PickupKind::MedKit: o.AddComponent<MedKitPickup>(); break;
            case PickupKind::Weapon: o.AddComponent<WeaponPickup>().weaponNumber = WeaponNumber(p.weapon); break;
        }
    }
}

// The templates of the first objective's soldiers, in object order (content/mission/LevelBuilder).
std::vector<AI*> TemplateSoldiers(Object& levelObject) {
    // Empty when the level has no template holder. Children without an AI are left out, so an
    // index here need not match the objective's object index.
    std::vector<AI*> out;
    Object* held = levelObject.FindChild(kSoldierTemplates);
    for (int i = 0; held && i < held->childCount(); ++i)
        if (AI* ai = held->GetChild(i)->GetComponent<AI>()) out.push_back(ai);
    return out;
}

// A patrol (the soldiers' builder gave it a route) walks one of the map's routes instead.
void GiveMapRoutes(const std::vector<AI*>& soldiers, Object& routes, const LevelLayout& layout) {
    // Also guards the modulo below, which would divide by zero without routes.
    if (layout.routes.empty()) return;
    std::size_t nextRoute = 0;
    for (AI* ai : soldiers) {
        if (!ai->waypointRoute) continue;
        // The counter advances only for patrols: with two routes and patrols at soldiers 0, 2 and
        // 3, they get routes 0, 1 and 0.
        const LayoutRoute& r = layout.routes[nextRoute++ % layout.routes.size()];
        ai->waypointRoute = &MakeRoute(routes, r);
        ai->pathName = r.spot;
    }
}

// Moves the tracker's points of the level to the map's spots: the player's start, each
// objective object's start, and the first objective's wave points; the later objectives'
// soldiers, waiting among the level's objects, stand at their posts.
void PlaceObjectives(Level& level, const platform::Ref<Object>& start, const LevelLayout& layout) {
    if (Object* at = start.get()) PlaceAt(*at, layout.start);
    for (const LevelLayout::Soldier& s : layout.soldiers) {
        // Entries for an objective or object beyond what the tracker holds are skipped, and the
        // rest are still placed.
        if (s.objective >= static_cast<int>(level.All.size())) continue;
        std::vector<AssociatedObject>& objects = level.All[static_cast<std::size_t>(s.objective)].AsociatedObjects;
        if (s.object >= static_cast<int>(objects.size())) continue;
        AssociatedObject& a = objects[static_cast<std::size_t>(s.object)];
        const platform::Ref<Object>& point = s.group == 0 ? a.SpawnPoint : s.group == 1 ? a.Spawnpoint1 : a.Spawnpoint2;
        if (Object* p = point.get()) PlaceAt(*p, s.at);
        // The first objective's AObject is what the tracker copies from, so only its points move;
        // a later objective's is the waiting soldier itself and has to move too.
        if (s.group == 0 && s.objective > 0)
            if (Object* waiting = a.AObject.get()) PlaceAt(*waiting, s.at);
    }
}

} // namespace

void BuildLayout(MissionBuild& build) {
    const maps::EnvironmentId environment = maps::ChosenEnvironment();
    // The spots are the built map's: on a scene without that map the level data's placement stays.
    const std::string root = environment == maps::EnvironmentId::Desert
                                 ? "DesertMap"
                                 : std::string(maps::EnvironmentName(environment)) + "Map";
    if (!build.scene.FindPath((root + "/Spots").c_str())) return;
    BuildLayout(build, LayoutData::Get(), environment);
}

void BuildLayout(MissionBuild& build, const LayoutData& layouts, maps::EnvironmentId environment) {
    // Problems are only logged here; whether the level is laid out depends on the plan below.
    for (const std::string& p : layouts.ProblemsOf(environment)) platform::Log::Error(p);
    const LayoutData::Planned planned = layouts.Plan(environment, build.level, build.data);
    if (!planned.layout) {
        platform::Log::Error("level " + std::to_string(build.level) +
                             " keeps the level data's placement: " + planned.why);
        return;
    }
    const LevelLayout& layout = *planned.layout;
    Object* levelObject = build.levelRoot ? build.levelRoot->FindChild("Level" + std::to_string(build.level)) : nullptr;
    if (!levelObject) return;
    Object& routes = build.scene.CreateObject("Layout").CreateChild("Routes");
    const bool desert = environment == maps::EnvironmentId::Desert;

    if (layout.objectiveRoute && build.objectives &&
        build.level < static_cast<int>(build.objectives->AllObjectives.size())) {
        WaypointRoute& route = MakeRoute(routes, *layout.objectiveRoute);
        // One route is shared by every object of every objective in the level.
        for (Objective& objective : build.objectives->AllObjectives[static_cast<std::size_t>(build.level)].All)
            for (AssociatedObject& a : objective.AsociatedObjects)
                (desert ? a.waypointPath : a.waypointPathCity) = &route;
    }
    if (!desert) {
        if (build.player) PlaceAt(*build.player, layout.start);
        if (build.objectives && build.level < static_cast<int>(build.objectives->AllObjectives.size()) &&
            build.level < static_cast<int>(build.objectives->PlayerSpawnPiont2.size()))
            PlaceObjectives(build.objectives->AllObjectives[static_cast<std::size_t>(build.level)],
                            build.objectives->PlayerSpawnPiont2[static_cast<std::size_t>(build.level)], layout);
        // Reaches only the first objective's templates; later objectives' soldiers wait directly
        // under the level's object and keep their routes.
        GiveMapRoutes(TemplateSoldiers(*levelObject), routes, layout);
        std::size_t site = 0;
        // Sites go to the points in child order, not by the number in their names: if only
        // objectives 1 and 3 have points, they take sites 0 and 1. When the sites run out, the
        // remaining points stay where they are.
        for (int i = 0; i < levelObject->childCount() && site < layout.sites.size(); ++i) {
            Object& child = *levelObject->GetChild(i);
            if (child.name.rfind("ObjectivePoint", 0) == 0) PlaceAt(child, layout.sites[site++]);
        }
    }
    PlacePickups(*levelObject, layout);
}
