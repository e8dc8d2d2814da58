#include "content/mission/LevelBuilder.h"

#include "content/prefabs/Prefabs.h"
#include "game/mission/ObjectiveHandler.h"
#include "game/mission/ObjectivePoint.h"
#include "platform/scene/Scene.h"

using missionbuild::Point;
using missionbuild::Yaw;

namespace {

// The switched-off holder of the level's soldier templates (see BuildObjective).
platform::Object& Templates(platform::Object& levelObject) {
    if (platform::Object* held = levelObject.FindChild(kSoldierTemplates)) return *held;
    platform::Object& holder = levelObject.CreateChild(kSoldierTemplates);
    holder.SetActive(false);
    return holder;
}

// The objects and points of objective `oi` of level `l`.
Objective BuildObjective(MissionBuild& build, int l, std::size_t oi, const ObjectiveData& od,
                         platform::Object& levelObject, platform::Object& levelPoints) {
    const bool chosen = l == build.level;
    Objective objective;
    objective.type = od.type;
    for (std::size_t e = 0; e < od.objects.size(); ++e) {
        const ObjectiveObjectData& entry = od.objects[e];
        std::string stem = "O";
        stem += std::to_string(oi);
        stem += "E";
        stem += std::to_string(e);
        AssociatedObject a;
        a.DisableOnNext = entry.disableOnNext;
        a.AObject = prefabs::ByName(entry.prefab);
        // A later objective's objects wait, switched off, among the level's objects until
        // OutOfViewProcess brings them on.
        if (chosen && oi > 0 && a.AObject) {
            platform::Object& waiting = platform::Instantiate(*a.AObject, entry.spawnPoint, Yaw(180.0f), &levelObject);
            waiting.SetActive(false);
            a.AObject = &waiting;
        }
        // Outside the desert the first objective's soldiers are copied from templates of the
        // level's own, so the tracker's copies (and the waves') take the roles the soldiers'
        // data and the map's layout give the level's soldiers. A template keeps its prefab's
        // name, so a copy's kill key is the prefab's as in the desert.
        if (chosen && oi == 0 && build.environmentChosen && !build.desert && a.AObject) {
            platform::Object& held =
                platform::Instantiate(*a.AObject, entry.spawnPoint, Yaw(180.0f), &Templates(levelObject));
            held.name = a.AObject->name;
            a.AObject = &held;
        }
        a.SpawnPoint = &Point(levelPoints, stem + "Start", entry.spawnPoint, 180.0f);
        a.Spawnpoint1 = &Point(levelPoints, stem + "Wave1", entry.spawnpoint1, 180.0f);
        a.Spawnpoint2 = &Point(levelPoints, stem + "Wave2", entry.spawnpoint2, 180.0f);
        objective.AsociatedObjects.push_back(a);
    }
    if (chosen && od.point) {
        platform::Object& at = Point(levelObject, "ObjectivePoint" + std::to_string(oi), *od.point);
        at.AddComponent<ObjectivePoint>().objective = static_cast<int>(oi);
    }
    return objective;
}

} // namespace

void BuildLevels(MissionBuild& build) {
    platform::Scene& scene = build.scene;
    platform::Object& trackerObject = scene.CreateObject("ObjectiveHandler");
    ObjectiveHandler& tracker = trackerObject.AddComponent<ObjectiveHandler>();
    build.objectives = &tracker;
    tracker.Player = build.player;
    tracker.npcParent = build.npcParent;
    tracker.Env1 = build.desertParts[0];
    tracker.Env2 = build.desertParts[1];
    tracker.Env3 = build.desertParts[2];
    tracker.Env4 = build.desertParts[3];
    tracker.otherskybox = build.skies;
    platform::Object& levels = scene.CreateObject("Levels");
    build.levelRoot = &levels;
    platform::Object& points = scene.CreateObject("SpawnPoints");
    // A level the data could not read keeps an empty entry: only the chosen level must be sound,
    // and that one was checked before the build.
    LevelData unreadable;
    unreadable.forLevel = -1;
    for (int l = 0; l <= MissionData::kHighestLevel; ++l) {
        const std::optional<LevelData>& read = build.data.levels[static_cast<std::size_t>(l)];
        const LevelData& source = read ? *read : unreadable;
        const std::string tag = "Level" + std::to_string(l);
        Level level;
        level.MissionStatement = source.missionStatement;
        level.mapPart = source.mapPart;
        level.reinforcements = source.reinforcements;
        platform::Object& levelObject = levels.CreateChild(tag);
        levelObject.SetActive(false);
        level.Levelobj = &levelObject;
        // With no environment chosen the level's enemies stand in its own objects (the tracker
        // creates none); only the played level's are made.
        if (l == build.level && !build.environmentChosen)
            for (const LevelObjectData& o : source.levelObjects)
                if (const platform::Object* prefab = prefabs::ByName(o.prefab))
                    platform::Instantiate(*prefab, o.pose.position, Yaw(o.pose.yaw), &levelObject);
        platform::Object& levelPoints = points.CreateChild(tag);
        for (std::size_t oi = 0; oi < source.objectives.size(); ++oi)
            level.All.push_back(BuildObjective(build, l, oi, source.objectives[oi], levelObject, levelPoints));
        tracker.AllObjectives.push_back(std::move(level));
        tracker.ForLevels.push_back(source.forLevel);
        tracker.TotalKillCount.push_back(source.totalKillCount);
        tracker.PlayerSpawnPiont2.push_back(
            &Point(levelPoints, "PlayerStart", source.playerSpawn.position, source.playerSpawn.yaw));
    }
}
