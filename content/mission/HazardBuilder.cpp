/*
 * Turns one level's hazard data into scene objects and connects them to the HUD. The scene
 * references come either from the caller or from the mission build state, which the second
 * BuildHazards overload translates into them. Prompts are made first, then the hazards that point
 * at them, then the arrows that look hazards up by name. Bomb sites and escape points are
 * collected on the way as objectives, and the full map is built last so that it receives the
 * finished list.
 */
#include "content/mission/HazardBuilder.h"

#include "content/mission/MissionBuild.h"
#include "content/maps/MapSpots.h"
#include "content/mission/MissionFrame.h"
#include "content/prefabs/HazardPrefabs.h"
#include "content/prefabs/Prefabs.h"
#include "content/ui/UiBuild.h"
#include "game/hazards/AlarmButton.h"
#include "game/hazards/ArrowTest.h"
#include "game/hazards/BombAction.h"
#include "game/hazards/CCTVFOV.h"
#include "game/hazards/EscapePoint.h"
#include "game/hazards/FullMapHandler.h"
#include "game/hazards/LevelMap.h"
#include "game/mission/MGameManager.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"

#include <glm/gtc/quaternion.hpp>

using platform::Object;

namespace {

constexpr glm::vec4 kPromptColour{0.05f, 0.07f, 0.09f, 0.82f};

// Turns degrees about the vertical axis into a rotation, the form in which placements and map
// spots give their heading.
glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)); }

// The HUD pieces that hazards share. Each hazard that needs one gets a pointer to the same object,
// so there is one planting bar however many bomb sites a level has.
struct Hud {
    Object* alarmPrompt = nullptr;
    Object* bombPrompt = nullptr;
    Object* progress = nullptr;
    platform::ui::Image* fill = nullptr;
};

// The last argument of Panel leaves the prompt switched off until a hazard shows it.
Object& Prompt(Object& canvas, const char* name, const char* text, glm::vec4 colour) {
    Object& p = uibuild::Panel(canvas, name, {0.5f, 0.0f}, {560, 58}, {0, 190}, colour, false);
    uibuild::Label(p, "Label", text, {0.5f, 0.5f}, {540, 52}, {0, 0}, 24);
    return p;
}

// Makes the prompts and the planting bar under the canvas. Called once per build, and only when
// the level has hazards to place.
Hud BuildHud(Object& canvas) {
    Hud hud;
    hud.alarmPrompt = &Prompt(canvas, HazardNames::AlarmPrompt, "ALARM  -  press USE to switch it off", {0.45f, 0.05f, 0.04f, 0.85f});
    hud.bombPrompt = &Prompt(canvas, HazardNames::BombPrompt, "Hold USE to plant the bomb", kPromptColour);
    Object& bar = uibuild::Panel(canvas, HazardNames::BombProgress, {0.5f, 0.0f}, {460, 74}, {0, 186}, kPromptColour, false);
    uibuild::Label(bar, "Label", "PLANTING", {0.5f, 1.0f}, {440, 30}, {0, -18}, 20);
    Object& track = uibuild::Panel(bar, "Track", {0.5f, 0.0f}, {420, 18}, {0, 14}, {0.2f, 0.2f, 0.2f, 0.9f});
    Object& fill = uibuild::Panel(track, "Fill");
    auto& image = fill.AddComponent<platform::ui::Image>();
    image.color = {0.95f, 0.74f, 0.12f, 1.0f};
    image.imageType = platform::ui::ImageType::Filled;
    image.fillMethod = platform::ui::FillMethod::Horizontal;
    // A filled image draws the share given by its fill amount, so zero starts the bar empty.
    image.SetFillAmount(0.0f);
    hud.progress = &bar;
    hud.fill = &image;
    return hud;
}

// Builds the map panel, its legend and both buttons. The objectives are copied into the view here,
// so anything added to the list afterwards would be missing from the map.
void BuildFullMap(const HazardSceneRefs& refs, const std::vector<platform::Ref<Object>>& objectives) {
    Object& canvas = *refs.canvas;
    Object& map = uibuild::Panel(canvas, HazardNames::FullMap);
    auto& handler = map.AddComponent<FullMapHandler>();
    // Without a main camera the handler gets null and the rest of the map is still built.
    handler.fpsCamera = refs.mainCamera ? refs.mainCamera->GetComponent<platform::Camera>() : nullptr;
    handler.controls = refs.controls;
    auto& view = map.AddComponent<LevelMap>();
    view.player = refs.player;
    view.objectives = objectives;
    // Title and close button along the bottom, clear of the HUD's counters and timer at the top.
    Object& title = uibuild::Panel(map, "Title", {0.5f, 0.0f}, {420, 64}, {0, 16}, {0.04f, 0.05f, 0.06f, 0.85f});
    uibuild::Label(title, "Label", "MAP", {0.0f, 0.5f}, {200, 56}, {110, 0}, 30);
    Object& legend = uibuild::Panel(map, "Legend", {0.0f, 0.0f}, {300, 130}, {20, 20}, {0.04f, 0.05f, 0.06f, 0.8f});
    const struct {
        const char* text;
        glm::vec4 colour;
    } rows[] = {{"You", {0.2f, 1.0f, 0.35f, 1}}, {"Objective", {1.0f, 0.85f, 0.15f, 1}}, {"Enemy", {1.0f, 0.2f, 0.15f, 1}}};
    for (int i = 0; i < 3; ++i) {
        // Rows step down by 38 from the legend's top edge: -22, -60 and -98 within its height of
        // 130.
        const float y = -22.0f - 38.0f * float(i);
        uibuild::Panel(legend, std::string("Key") + rows[i].text, {0.0f, 1.0f}, {22, 22}, {20, y}, rows[i].colour);
        uibuild::Label(legend, std::string("Text") + rows[i].text, rows[i].text, {0.0f, 1.0f}, {200, 30}, {60, y}, 22);
    }
    uibuild::Bind(uibuild::Button(title, "CloseButton", "CLOSE", {1.0f, 0.5f}, {150, 48}, {-10, 0}), handler, "Close");
    // The MAP button hangs on the canvas, not on the map panel: the panel starts switched off, and
    // a button inside it could not be pressed to open it.
    uibuild::Bind(uibuild::Button(canvas, HazardNames::MapButton, "MAP", {1.0f, 1.0f}, {100, 50}, {-10, -250}), handler, "Open");
    // Switched off last, once the handler, the view and the buttons are in place.
    map.SetActive(false);
}

// Finds a named spot by matching the environment's name against the four known maps. An unknown
// environment gives an empty result, and callers then fall back on their own rule.
std::optional<maps::MapSpot> SpotIn(const std::string& environment, const std::string& name) {
    for (auto id : {maps::EnvironmentId::Desert, maps::EnvironmentId::City, maps::EnvironmentId::Arabic, maps::EnvironmentId::Ship})
        if (environment == maps::EnvironmentName(id)) return maps::Spot(id, name);
    return std::nullopt;
}

}  // namespace

glm::vec3 HazardAnchor(bool desert, glm::vec3 playerSpawn) {
    // A desert spawn at (12, 0, -40) gives the anchor (12, 0, 0): only the sideways part is kept.
    // Every other map gives the origin.
    return desert ? glm::vec3(playerSpawn.x, 0.0f, 0.0f) : glm::vec3(0.0f);
}

// Builds in dependency order: HUD, cameras, switches, vents, bomb sites, escape points, ledges,
// then arrows. A level without hazard data, or a missing level object, skips all of that but still
// gets the map as long as there is a canvas.
void BuildHazards(const HazardSceneRefs& refs, const HazardData& data) {
    std::vector<platform::Ref<Object>> objectives;
    // The level's own objective points are on the map too.
    if (Object* levelObject = refs.levelObject.get())
        for (int i = 0; i < levelObject->transform().childCount(); ++i) {
            Object& child = levelObject->transform().GetChild(i)->object();
            // rfind with start position 0 matches at the beginning only, so this is a prefix test:
            // "ObjectivePoint2" counts, "MyObjectivePoint" does not.
            if (child.name.rfind("ObjectivePoint", 0) == 0) objectives.push_back(&child);
        }
    const LevelHazards* level = data.ForLevel(refs.level);
    // The filter passes on only problems that were not reported before, so building the level
    // again does not repeat them in the log.
    for (const std::string& problem : data.reported.New(data.ProblemsOf(refs.level)))
        platform::Log::Error(problem + " (left out)");
    Object* levelObject = refs.levelObject.get();
    Object* canvas = refs.canvas.get();
    if (level && levelObject && canvas) {
        const Hud hud = BuildHud(*canvas);
        Object& root = levelObject->CreateChild(HazardNames::Hazards);
        // Instantiates a prefab under the hazards root. The default point is the anchor plus the
        // level-local position; a spot that the placement names for the current environment
        // replaces both point and heading. If that name is not found on the map, the default
        // stands.
        auto place = [&](const Object& prefab, const HazardPlacement& p) -> Object& {
            glm::vec3 at = refs.anchor + p.position;
            float yaw = p.yaw;
            if (auto named = p.spots.find(refs.environment); named != p.spots.end())
                if (auto spot = SpotIn(refs.environment, named->second)) {
                    // Spots are world coordinates, so the anchor is not added to them.
                    at = spot->position();
                    yaw = spot->yaw;
                }
            Object& o = platform::Instantiate(prefab, at, Yaw(yaw), &root);
            // The arrows below find their targets by this name.
            o.name = p.name;
            return o;
        };
        for (const CameraPlacement& c : level->cameras) {
            if (!c.ok) continue;
            Object& camera = place(c.mount == "wall" ? prefabs::WallCamera() : prefabs::SecurityCamera(), c);
            CCTVFOV* fov = camera.GetComponentInChildren<CCTVFOV>(true);
            fov->enemy = prefabs::ByName(c.enemy);
            for (std::size_t i = 0; i < c.spawnPoints.size(); ++i) {
                Object& point = root.CreateChild(c.name + "Spawn" + std::to_string(i));
                // Reinforcement points are measured from the anchor, not from the camera, so
                // moving a camera leaves them where they are. With the anchor at x 100, the point
                // (3, 0, 30) lands at (103, 0, 30).
                point.transform().SetPosition(refs.anchor + c.spawnPoints[i]);
                point.transform().SetRotation(Yaw(180.0f));
                fov->alarmedAreaEnemies.push_back(&point);
            }
        }
        for (const HazardPlacement& p : level->alarmSwitches)
            if (p.ok) place(prefabs::AlarmSwitchBox(), p).GetComponent<AlarmButton>()->alarmButtonImage = hud.alarmPrompt;
        for (const HazardPlacement& p : level->gasVents)
            if (p.ok) place(prefabs::GasVent(), p);
        // Counts the sites really placed; refused entries do not add to it.
        int sites = 0;
        for (const BombSitePlacement& b : level->bombSites) {
            if (!b.ok) continue;
            Object& site = place(prefabs::BombSite(), b);
            auto* action = site.GetComponent<BombAction>();
            action->actionProgress = hud.progress;
            action->actionFillBar = hud.fill;
            action->bombImage = hud.bombPrompt;
            objectives.push_back(&site);
            ++sites;
        }
        for (const HazardPlacement& p : level->escapePoints) {
            if (!p.ok) continue;
            Object& escape = place(prefabs::EscapeHelipad(), p);
            auto* e = escape.GetComponent<EscapePoint>();
            e->missionOutro = refs.outro;
            if (Object* outro = refs.outro.get())
                PlaceOutro(*outro, escape.transform().position(), escape.transform().eulerAngles().y);
            e->npc = refs.npcParent;
            e->controls = refs.controls;
            objectives.push_back(&escape);
        }
        // A ledge needs the room its map keeps for it: none where the placement names no spot of this map.
        for (const HazardPlacement& p : level->edgeClimbs)
            if (p.ok && p.spots.count(refs.environment) && SpotIn(refs.environment, p.spots.at(refs.environment)))
                place(prefabs::ClimbLedge(), p);
        // The mission must not ask for more targets than exist: with 3 wanted and 1 site placed
        // the count becomes 1. Without any site the manager's own number is left alone.
        if (sites > 0) MGameManager::Instance().numberOfTargets = std::min(level->numberOfTargets, sites);
        if (Object* camera = refs.mainCamera.get())
            for (const ArrowPlacement& a : level->arrows) {
                if (!a.ok) continue;
                // The search covers the hazards root alone, so an arrow can point at a placed
                // hazard but not at one of the level's own objective points.
                Object* target = root.FindChild(a.target);
                if (!target) continue;  // its placement was left out
                Object& arrow = platform::Instantiate(prefabs::ObjectiveArrow(), camera);
                arrow.name = "ArrowTo" + a.target;
                // The model is sized for a view whose near plane is 0.3 away; it keeps its size on
                // screen at whatever depth this view's near plane puts it.
                if (const auto* view = camera->GetComponent<platform::Camera>())
                    arrow.transform().SetLocalScale(glm::vec3((view->nearClipPlane + ArrowTest::kBeyondNearPlane) /
                                                              prefabs::kArrowDesignDepth));
                arrow.GetComponent<ArrowTest>()->goTarget = target;
            }
    }
    // Outside the block above, so a mission without hazards gets its map too, showing the
    // objective points gathered at the start.
    if (canvas) BuildFullMap(refs, objectives);
}

// Gathers the references from the build state and runs the overload above with its default data.
// The level number must be a valid index into the level table, which is read without a range
// check.
void BuildHazards(MissionBuild& build) {
    HazardSceneRefs refs;
    refs.level = build.level;
    refs.environment = maps::EnvironmentName(maps::ChosenEnvironment());
    const auto& level = build.data.levels[static_cast<std::size_t>(build.level)];
    refs.anchor = HazardAnchor(build.desert, level ? level->playerSpawn.position : glm::vec3(0.0f));
    // Without a level root the reference stays empty, which skips the hazards and leaves the map.
    if (build.levelRoot) refs.levelObject = build.levelRoot->FindChild("Level" + std::to_string(build.level));
    refs.canvas = build.canvas;
    refs.mainCamera = build.refs.mainCamera;
    refs.player = build.player;
    refs.controls = build.refs.controls;
    refs.npcParent = build.npcParent;
    refs.outro = build.scene.FindPath(MissionFrameNames::Outro);
    BuildHazards(refs);
}
