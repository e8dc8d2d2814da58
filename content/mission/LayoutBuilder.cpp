/*
 * Applies the plan that LayoutData makes for a level and an environment to a scene whose player,
 * levels and soldiers already exist. The first BuildLayout finds the chosen environment and stops
 * if its map is not in the scene; the second asks for the plan and does the work. It sets the
 * objectives' route, then outside the desert moves the player, soldiers and objective points, and
 * last adds the pickups. Without a usable plan the reason is logged and the earlier placement
 * stays.
 */
#include "content/mission/LayoutBuilder.h"

#include "content/prefabs/Prefabs.h"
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

// Replaces the whole rotation, so any tilt the object had is lost and only the yaw remains.
void PlaceAt(Object& o, const LayoutPoint& at) {
    o.transform().SetPosition(at.position);
    o.transform().SetRotation(Yaw(at.yaw));
}

// Finds or makes the route named after the spot. Two patrols, or a patrol and the objective, that
// name the same spot therefore share one WaypointRoute, and the points of the first request are
// the ones kept.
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

// A name other than M4 and MP5 gives 5, so AK47 and an unknown name come out the same.
int WeaponNumber(const std::string& name) { return name == "M4" ? 3 : name == "MP5" ? 4 : 5; }

void PlacePickups(Object& levelObject, const LevelLayout& layout) {
    Object& holder = levelObject.CreateChild("Pickups");
    int n = 0;
    for (const LayoutPickup& p : layout.pickups) {
        // The counter runs over all kinds together: an ammunition entry followed by a medical kit
        // get the endings 1 and 2, not 1 and 1.
        Object& o = holder.CreateChild(std::string(PickupKindName(p.kind)) + std::to_string(++n));
        PlaceAt(o, p.at);
        switch (p.kind) {
            case PickupKind::Ammo: o.AddComponent<AmmoPickup>(); break;
            case PickupKind::MedKit: o.AddComponent<MedKitPickup>(); break;
            case PickupKind::Weapon: o.AddComponent<WeaponPickup>().weaponNumber = WeaponNumber(p.weapon); break;
        }
    }
}

// The level's soldiers in the order the level builder made them.
std::vector<AI*> OwnSoldiers(Object& levelObject) {
    std::vector<AI*> out;
    for (int i = 0; i < levelObject.childCount(); ++i)
        if (AI* ai = levelObject.GetChild(i)->GetComponent<AI>()) out.push_back(ai);
    return out;
}

// Matches soldiers to posts by index. With 3 soldiers and 15 posts, posts 0 to 2 move the existing
// ones and posts 3 to 14 get new ones. Soldiers beyond the last post stay where they were.
void PlaceSoldiers(Object& levelObject, Object& routes, const LevelLayout& layout) {
    // Listed before any are added, so new soldiers are not taken for existing ones.
    std::vector<AI*> soldiers = OwnSoldiers(levelObject);
    const Object& prefab = prefabs::EnemySoldier();
    std::size_t nextRoute = 0;
    for (std::size_t i = 0; i < layout.soldiers.size(); ++i) {
        const LayoutPoint& post = layout.soldiers[i].at;
        if (i >= soldiers.size()) {
            // An added soldier stands watch at its post.
            Object& added = platform::Instantiate(prefab, post.position, Yaw(post.yaw), &levelObject);
            AI* ai = added.GetComponent<AI>();
            if (!ai) continue;
            ai->standWatch = true;
            ai->huntPlayer = false;
            ai->waypointRoute = nullptr;
            continue;
        }
        AI& ai = *soldiers[i];
        PlaceAt(ai.object(), post);
        // A patrol (the soldiers' builder gave it a route) walks one of the map's routes instead.
        if (ai.waypointRoute && !layout.routes.empty()) {
            // Routes are dealt out in turn, and only patrols advance the counter: with two routes
            // the third patrol gets the first route again.
            const LayoutRoute& r = layout.routes[nextRoute++ % layout.routes.size()];
            ai.waypointRoute = &MakeRoute(routes, r);
            ai.pathName = r.spot;
        }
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
    // Problems in the data are logged but do not stop the layout; only a missing plan does.
    for (const std::string& p : layouts.ProblemsOf(environment)) platform::Log::Error(p);
    const LayoutData::Planned planned = layouts.Plan(environment, build.level, build.data);
    if (!planned.layout) {
        platform::Log::Error("level " + std::to_string(build.level) +
                             " keeps the level data's placement: " + planned.why);
        return;
    }
    const LevelLayout& layout = *planned.layout;
    Object* levelObject = build.levelRoot ? build.levelRoot->FindChild("Level" + std::to_string(build.level)) : nullptr;
    // Leaves before "Layout" is created, so a missing level adds nothing to the scene.
    if (!levelObject) return;
    Object& routes = build.scene.CreateObject("Layout").CreateChild("Routes");
    const bool desert = environment == maps::EnvironmentId::Desert;

    // The level is used as an index into AllObjectives below, hence the size check.
    if (layout.objectiveRoute && build.objectives &&
        build.level < static_cast<int>(build.objectives->AllObjectives.size())) {
        WaypointRoute& route = MakeRoute(routes, *layout.objectiveRoute);
        // Every object of every objective in this level gets the same route. The desert flag picks
        // the field, waypointPath or waypointPathCity, and the other one is left alone.
        for (Objective& objective : build.objectives->AllObjectives[static_cast<std::size_t>(build.level)].All)
            for (AssociatedObject& a : objective.AsociatedObjects)
                (desert ? a.waypointPath : a.waypointPathCity) = &route;
    }
    if (!desert) {
        if (build.player) PlaceAt(*build.player, layout.start);
        PlaceSoldiers(*levelObject, routes, layout);
        std::size_t site = 0;
        // Sites go to the objective points in child order, not by the number in the name: if only
        // objectives 1 and 2 have points, they take sites 0 and 1. Points left over when the sites
        // run out keep their place.
        for (int i = 0; i < levelObject->childCount() && site < layout.sites.size(); ++i) {
            Object& child = *levelObject->GetChild(i);
            if (child.name.rfind("ObjectivePoint", 0) == 0) PlaceAt(child, layout.sites[site++]);
        }
    }
    PlacePickups(*levelObject, layout);
}
