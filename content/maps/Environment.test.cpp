#include "content/maps/Environment.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "content/levels/AiData.h"
#include "content/levels/MissionData.h"
#include "content/maps/MapSpots.h"
#include "content/mission/SoldierBuilder.h"
#include "platform/app/App.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshInstances.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TempFolder.h"
#include "platform/scene/TestComponents.h"

namespace maps {
namespace {

using platform::Engine;
using platform::NavSystem;

constexpr EnvironmentId kAll[] = {EnvironmentId::Desert, EnvironmentId::City, EnvironmentId::Arabic, EnvironmentId::Ship};

// One scene holding a map alone, its navmesh built (or read from the cache in a scratch folder).
struct MapTest : ::testing::Test {
    platform::testing::EngineFixtureReset reset;
    platform::testing::TempFolder data{"maps"};
    MapTest() {
        platform::Prefs::Close();
        platform::App::SetDataDir(data.path().string());
        MissionData::Set(MissionData::Load(BLACKLINE_CONTENT_DATA_DIR));
        AiData::Set(AiData::Load(BLACKLINE_CONTENT_DATA_DIR));
    }
    ~MapTest() override { platform::App::Reset(); }
    BuiltEnvironment built;
    void Load(EnvironmentId id) {
        static EnvironmentId chosen;
        static BuiltEnvironment* out;
        chosen = id;
        out = &built;
        Engine::Get().SetBuildList({{"Map", [](platform::Scene& s) { *out = BuildEnvironment(s, chosen); }}});
        Engine::Get().LoadSceneNow(0);
    }
    static bool OnMesh(glm::vec3 p) {
        auto at = NavSystem::Get().mesh().FindNearest(p, {0.6f, 1.0f, 0.6f});
        return at && glm::length(glm::vec2(at->x - p.x, at->z - p.z)) < 0.35f && std::abs(at->y - p.y) < 0.6f;
    }
    static bool Reachable(glm::vec3 from, glm::vec3 to) {
        platform::NavPath path = NavSystem::Get().mesh().FindPath(from, to, {0.6f, 1.0f, 0.6f});
        return path.complete && !path.corners.empty();
    }
};

std::string Where(glm::vec3 p) {
    return std::string("(").append(std::to_string(p.x)) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
}

// Every authored spot of every map stands on the navmesh and can be walked to from the map's
// first player start; the map is merged into a few renderers although it has many solid pieces.
TEST_F(MapTest, EverySpotIsOnTheNavmeshAndReachable) {
    for (EnvironmentId id : kAll) {
        SCOPED_TRACE(EnvironmentName(id));
        Load(id);
        ASSERT_FALSE(NavSystem::Get().mesh().Empty());
        const std::vector<MapSpot>& spots = Spots(id);
        ASSERT_FALSE(spots.empty());
        ASSERT_EQ(spots.front().kind, SpotKind::PlayerStart);
        const glm::vec3 start = spots.front().position();
        for (const MapSpot& s : spots)
            for (glm::vec3 p : s.points) {
                EXPECT_TRUE(OnMesh(p)) << s.name << " at " << Where(p) << " is off the navmesh; nearest "
                                       << Where(NavSystem::Get().mesh().FindNearest(p, glm::vec3(3)).value_or(glm::vec3(-999)));
                EXPECT_TRUE(Reachable(start, p)) << s.name << " at " << Where(p) << " cannot be reached; path ends at "
                                                 << Where(NavSystem::Get().mesh().FindPath(start, p, {0.6f, 1.0f, 0.6f}).corners.empty() ? glm::vec3(-999) : NavSystem::Get().mesh().FindPath(start, p, {0.6f, 1.0f, 0.6f}).corners.back());
            }
        int renderers = 0, colliders = 0; // in the scene
        platform::Object* root = Engine::Get().activeScene().FindPath(id == EnvironmentId::Desert ? "DesertMap" : (std::string(EnvironmentName(id)) + "Map").c_str());
        ASSERT_TRUE(root);
        Engine::Get().activeScene().ForEachObject([&](platform::Object& o) {
            renderers += static_cast<int>(o.GetComponents<platform::MeshRenderer>().size() + o.GetComponents<platform::MeshInstances>().size());
            colliders += static_cast<int>(o.GetComponents<platform::Collider>().size());
        });
        EXPECT_GT(colliders, 100);
        EXPECT_EQ(static_cast<std::size_t>(renderers), built.renderers);
        // Merged and instanced: each renderer draws many pieces.
        EXPECT_LT(built.renderers * 3, built.pieces) << built.renderers << " renderers for " << built.pieces << " pieces";
        EXPECT_TRUE(Spot(id, spots.back().name));
        EXPECT_FALSE(Spot(id, "no_such_spot"));
        EXPECT_TRUE(root->FindChild("Spots/" + spots.front().name));
    }
}

// What the level data places stays clear of the new geometry: in the desert every level's start
// and spawn points (its outpost section is off at load but shapes the navmesh), elsewhere the
// start at the origin and the level's own objects, all on the mesh and reachable from the start.
TEST_F(MapTest, LevelPlacementsStandOnEveryMap) {
    const MissionData& data = MissionData::Get();
    for (EnvironmentId id : kAll) {
        SCOPED_TRACE(EnvironmentName(id));
        Load(id);
        for (const auto& level : data.levels) {
            ASSERT_TRUE(level);
            const std::string tag = "level " + std::to_string(level->level) + " ";
            if (id == EnvironmentId::Desert) {
                const glm::vec3 start = level->playerSpawn.position;
                EXPECT_TRUE(OnMesh(start)) << tag << "player start " << Where(start);
                for (const auto& objective : level->objectives)
                    for (const auto& o : objective.objects)
                        for (glm::vec3 p : {o.spawnPoint, o.spawnpoint1, o.spawnpoint2}) {
                            EXPECT_TRUE(OnMesh(p)) << tag << o.prefab << " spawn " << Where(p);
                            EXPECT_TRUE(Reachable(start, p)) << tag << o.prefab << " spawn " << Where(p);
                        }
            }
            // Outside the desert's own placements (and with no environment key set) the player
            // starts where the scene puts it and the level's objects stand round it.
            const glm::vec3 origin(0);
            EXPECT_TRUE(OnMesh(origin)) << tag << "origin";
            for (const auto& o : level->levelObjects) {
                EXPECT_TRUE(OnMesh(o.pose.position)) << tag << o.prefab << " at " << Where(o.pose.position);
                EXPECT_TRUE(Reachable(origin, o.pose.position)) << tag << o.prefab << " at " << Where(o.pose.position);
            }
            for (std::size_t oi = 1; oi < level->objectives.size(); ++oi)
                for (const auto& o : level->objectives[oi].objects)
                    EXPECT_TRUE(Reachable(origin, o.spawnPoint)) << tag << "objective " << oi << " " << Where(o.spawnPoint);
            // The soldiers' routes and posts round the level's own objects.
            if (id != EnvironmentId::Desert)
                for (const std::string& p : AiData::Get().OffMeshProblems(
                         level->level, [](glm::vec3 p) { return AiAnchor(false, {}) + p; },
                         [&](glm::vec3 p) { return OnMesh(p) && Reachable(origin, p); }))
                    ADD_FAILURE() << p;
        }
    }
}

// The desert's four sections exist in every environment (the objectives tracker switches them),
// off at load; the environment follows the saved keys, the desert when none is set.
TEST_F(MapTest, EnvironmentFollowsTheKeysAndKeepsTheDesertParts) {
    struct Case {
        const char* key;
        EnvironmentId expected;
    } cases[] = {{nullptr, EnvironmentId::Desert}, {"Desert", EnvironmentId::Desert}, {"City", EnvironmentId::City},
                 {"Arabic", EnvironmentId::Arabic}, {"Ship", EnvironmentId::Ship}};
    for (const Case& c : cases) {
        platform::Prefs::Close();
        for (const char* k : {"Desert", "City", "Arabic", "Ship"}) platform::Prefs::SetInt(k, c.key && std::string(k) == c.key ? 1 : 0);
        EXPECT_EQ(ChosenEnvironment(), c.expected) << (c.key ? c.key : "none");
    }
    platform::Prefs::SetInt("Desert", 0);
    platform::Prefs::SetInt("Ship", 1);
    EXPECT_TRUE(Spot("midship_start"));
    EXPECT_FALSE(Spot("helipad"));
    for (EnvironmentId id : {EnvironmentId::Desert, EnvironmentId::Ship}) {
        Load(id);
        for (int i = 1; i <= 4; ++i) {
            platform::Object* part = Engine::Get().activeScene().FindPath(("DesertMap/Env" + std::to_string(i)).c_str());
            ASSERT_TRUE(part) << i;
            EXPECT_FALSE(part->activeSelf());
            EXPECT_EQ(part->childCount() > 0, id == EnvironmentId::Desert);
        }
    }
    platform::Prefs::Close();
}

// The ground's look at a point: the material of the highest ground surface over it (ground draws
// after what stands on it, with drawOrder 1; tracks lie a few millimetres over the sand).
const platform::Material* GroundLookAt(platform::Object& ground, glm::vec2 p) {
    const platform::Material* top = nullptr;
    float topHeight = -1e9f;
    for (platform::MeshRenderer* r : ground.GetComponentsInChildren<platform::MeshRenderer>()) {
        const platform::MeshFilter* filter = r->GetComponent<platform::MeshFilter>();
        if (r->drawOrder != 1 || !filter || !filter->mesh) continue;
        const auto& v = filter->mesh->Vertices();
        const auto& idx = filter->mesh->Indices();
        for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
            const glm::vec3 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
            const float d = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
            if (std::abs(d) < 1e-9f) continue;
            const float u = ((b.z - c.z) * (p.x - c.x) + (c.x - b.x) * (p.y - c.z)) / d;
            const float w = ((c.z - a.z) * (p.x - c.x) + (a.x - c.x) * (p.y - c.z)) / d;
            if (u < 0 || w < 0 || u + w > 1) continue;
            const float h = u * a.y + w * b.y + (1 - u - w) * c.y;
            if (h > topHeight) {
                topHeight = h;
                top = r->sharedMaterial.get();
            }
        }
    }
    return top;
}

float Luminance(platform::Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// The desert's packed-sand tracks (the spawn lanes up to the gates, the track along the area) shade
// into the sand: walking across one, the ground's look never steps by more than a trace, though the
// middle of the track is plainly darker than the open sand.
TEST_F(MapTest, DesertTracksShadeIntoTheSandWithoutASeam) {
    Load(EnvironmentId::Desert);
    platform::Object* ground = Engine::Get().activeScene().FindPath("DesertMap/Base");
    ASSERT_TRUE(ground);
    const struct {
        const char* what;
        glm::vec2 from, to, middle;
    } crossings[] = {
        {"the first section's spawn lane", {-160, -10}, {-124, -10}, {-142, -10}},
        {"the third section's spawn lane", {40, -16}, {76, -16}, {58, -16}},
        {"the track along the area", {-100, -40}, {-100, -12}, {-100, -26}},
        {"the end of a spawn lane", {-142, 8}, {-142, -4}, {-142, -4}},
    };
    for (const auto& c : crossings) {
        SCOPED_TRACE(c.what);
        const platform::Material* first = GroundLookAt(*ground, c.from);
        const platform::Material* middle = GroundLookAt(*ground, c.middle);
        ASSERT_TRUE(first && middle);
        EXPECT_GT(Luminance(first->color) - Luminance(middle->color), 0.05f) << "the track shows";
        const platform::Material* last = first;
        float biggest = 0;
        glm::vec2 at = c.from;
        constexpr int kSteps = 400;
        for (int i = 1; i <= kSteps; ++i) {
            const glm::vec2 p = c.from + (c.to - c.from) * (static_cast<float>(i) / kSteps);
            const platform::Material* look = GroundLookAt(*ground, p);
            ASSERT_TRUE(look) << "no ground at " << p.x << ", " << p.y;
            EXPECT_EQ(look->texture, last->texture);
            EXPECT_EQ(look->textureScale, last->textureScale) << "the sand's ripples run on across the edge";
            const float step = std::abs(Luminance(look->color) - Luminance(last->color));
            if (step > biggest) {
                biggest = step;
                at = p;
            }
            last = look;
        }
        EXPECT_LT(biggest, 0.02f) << "a hard edge at " << at.x << ", " << at.y;
    }
}

// The second load of a map reads its navmesh from the cache instead of building it.
TEST_F(MapTest, NavmeshIsCachedInTheDataFolder) {
    Load(EnvironmentId::City);
    const int polygons = NavSystem::Get().mesh().PolygonCount();
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(data.path() / "navmesh"))
        if (e.path().extension() == ".navmesh") files.push_back(e.path());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].filename().string().rfind("map-City-", 0), 0u);
    const auto written = std::filesystem::last_write_time(files[0]);
    Load(EnvironmentId::City);
    EXPECT_EQ(NavSystem::Get().mesh().PolygonCount(), polygons);
    // A rebuilt mesh would have been written again.
    EXPECT_EQ(std::filesystem::last_write_time(files[0]), written);
}

} // namespace
} // namespace maps
