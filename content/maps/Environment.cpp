/*
 * Turns an environment id into a furnished scene and reads the saved choice of that id. The
 * builder first lays out the map's geometry, then the navmesh surface is configured on the map's
 * root, and finally the spots, sun, render settings and ambient sound are added. The look of each
 * map is held as plain values that one function picks by id and another writes out. The four
 * desert sections exist as objects whichever map is built, so code that switches them by level
 * finds them everywhere.
 */
#include "content/maps/Environment.h"

#include "content/maps/ArabicMap.h"
#include "content/maps/CityMap.h"
#include "content/maps/DesertMap.h"
#include "content/maps/MapBuilder.h"
#include "content/maps/MapSpots.h"
#include "content/maps/ShipMap.h"
#include "game/saved/SavedKeys.h"
#include "platform/app/App.h"
#include "platform/audio/AmbienceSynth.h"
#include "platform/audio/AudioSource.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"

namespace maps {

using platform::Color;
using platform::Object;

namespace {

// The returns in AtmosphereOf fill this by position, so the field order is part of the contract.
// Swapping two neighbours of the same type, such as sunIntensity and shadowStrength, would still
// compile and give the City a sun of 0.65 with shadows of 1.05.
struct Atmosphere {
    platform::Skybox sky;
    glm::vec3 toSun;        // direction toward the sun (or moon)
    Color sunColour;
    float sunIntensity;
    float shadowStrength;
    Color ambientSky, ambientGround;
    platform::FogMode fog;
    Color fogColour;
    // Linear fog is given a start and an end with density 0, as in the City's 45, 260, 0.
    // Exponential fog is given only a density, as in the Ship's 0, 0, 0.0055.
    float fogStart, fogEnd, fogDensity;
    platform::AmbienceBed bed;
    float bedVolume;
};

Atmosphere AtmosphereOf(EnvironmentId id) {
    auto sky = [](const char* name, Color top, Color horizon, Color ground, Color sun, float size) {
        platform::Skybox s;
        s.name = name;
        s.top = top, s.horizon = horizon, s.ground = ground, s.sunColor = sun, s.sunSize = size;
        return s;
    };
    switch (id) {
    case EnvironmentId::City:
        // Late afternoon between tall blocks: a low warm sun, grey haze down the streets.
        return {sky("city_afternoon", {0.34f, 0.47f, 0.66f}, {0.80f, 0.78f, 0.74f}, {0.30f, 0.30f, 0.30f}, {1.0f, 0.88f, 0.7f}, 0.03f),
                {0.55f, 0.55f, -0.62f}, {1.0f, 0.88f, 0.72f}, 1.05f, 0.65f,
                {0.52f, 0.56f, 0.64f}, {0.30f, 0.29f, 0.28f}, platform::FogMode::Linear, {0.72f, 0.72f, 0.72f}, 45, 260, 0,
                platform::AmbienceBed::CityTraffic, 0.30f};
    case EnvironmentId::Arabic:
        // Golden hour over flat roofs: long shadows in the lanes, a warm dusty horizon.
        return {sky("town_golden", {0.30f, 0.46f, 0.76f}, {0.97f, 0.80f, 0.58f}, {0.55f, 0.45f, 0.34f}, {1.0f, 0.85f, 0.6f}, 0.035f),
                {-0.62f, 0.48f, -0.45f}, {1.0f, 0.84f, 0.62f}, 1.1f, 0.7f,
                {0.62f, 0.58f, 0.58f}, {0.52f, 0.40f, 0.30f}, platform::FogMode::Linear, {0.93f, 0.80f, 0.62f}, 50, 300, 0,
                platform::AmbienceBed::TownCalls, 0.30f};
    case EnvironmentId::Ship:
        // Night at sea under a high moon; the deck lamps do the rest.
        return {sky("sea_night", {0.01f, 0.02f, 0.06f}, {0.07f, 0.10f, 0.18f}, {0.01f, 0.02f, 0.04f}, {0.85f, 0.9f, 1.0f}, 0.02f),
                {-0.35f, 0.75f, 0.50f}, {0.60f, 0.70f, 0.92f}, 0.85f, 0.65f,
                {0.26f, 0.30f, 0.44f}, {0.10f, 0.10f, 0.13f}, platform::FogMode::Exponential, {0.06f, 0.08f, 0.14f}, 0, 0, 0.0055f,
                platform::AmbienceBed::SeaNight, 0.40f};
    case EnvironmentId::Desert:
        // Leaves the switch for the shared return below, which also serves an id outside the enum,
        // so every path yields a full set of values.
        break;
    }
    // Hard afternoon sun over sand, a pale hazy horizon.
    return {sky("desert_day", {0.24f, 0.44f, 0.78f}, {0.88f, 0.83f, 0.72f}, {0.72f, 0.62f, 0.46f}, {1.0f, 0.95f, 0.8f}, 0.03f),
            {0.6f, 0.55f, -0.45f}, {1.0f, 0.93f, 0.80f}, 1.0f, 0.7f,
            {0.55f, 0.60f, 0.70f}, {0.58f, 0.48f, 0.34f}, platform::FogMode::Linear, {0.86f, 0.81f, 0.70f}, 70, 420, 0,
            platform::AmbienceBed::DesertWind, 0.30f};
}

// Writes to the active render settings, not to anything reached through the scene argument. All
// fog fields are set, even those the chosen mode leaves at 0, so no value lingers from a map
// loaded earlier.
Object& Apply(platform::Scene& scene, Object& root, const Atmosphere& a) {
    platform::RenderSettings& s = platform::RenderSettings::Active();
    s.skybox = std::make_shared<platform::Skybox>(a.sky);
    s.ambientSky = a.ambientSky;
    s.ambientGround = a.ambientGround;
    s.fogMode = a.fog;
    s.fogColor = a.fogColour;
    s.fogStart = a.fogStart;
    s.fogEnd = a.fogEnd;
    s.fogDensity = a.fogDensity;
    s.shadowDistance = 45.0f;
    Object& sun = scene.CreateObject("Sun", &root);
    // toSun points up at the light, so it is negated to aim the light down at the map. The table's
    // vectors are not unit length (the Ship's is about 0.97), hence the normalize.
    sun.transform().LookAt(-glm::normalize(a.toSun));
    auto& light = sun.AddComponent<platform::Light>();
    light.color = {a.sunColour.r, a.sunColour.g, a.sunColour.b, 1};
    light.intensity = a.sunIntensity;
    light.shadowStrength = a.shadowStrength;
    Object& ambience = scene.CreateObject("Ambience", &root);
    auto& source = ambience.AddComponent<platform::AudioSource>();
    source.clip = platform::AmbienceSynth::Make(a.bed);
    source.loop = true;
    source.volume = a.bedVolume;
    source.spatialBlend = 0.0f;
    return sun;
}

} // namespace

EnvironmentId ChosenEnvironment() { return StoredEnvironment().value_or(EnvironmentId::Desert); }

// The array order settles ties: with both Desert and Ship at 1, Desert is returned. Values other
// than 1 count as not chosen.
std::optional<EnvironmentId> StoredEnvironment() {
    const std::pair<std::string_view, EnvironmentId> keys[] = {
        {SavedKeys::Desert, EnvironmentId::Desert},
        {SavedKeys::City, EnvironmentId::City},
        {SavedKeys::Arabic, EnvironmentId::Arabic},
        {SavedKeys::Ship, EnvironmentId::Ship},
    };
    for (const auto& [key, id] : keys)
        if (platform::Prefs::GetInt(std::string(key)) == 1) return id;
    return std::nullopt;
}

// The result also forms the root object's name and the navmesh cache name, so changing a string
// changes both.
const char* EnvironmentName(EnvironmentId id) {
    switch (id) {
    case EnvironmentId::Desert: return "Desert";
    case EnvironmentId::City: return "City";
    case EnvironmentId::Arabic: return "Arabic";
    case EnvironmentId::Ship: return "Ship";
    }
    return "Desert";
}

BuiltEnvironment BuildEnvironment(platform::Scene& scene, EnvironmentId id) {
    BuiltEnvironment built;
    // The desert's map parts keep the object names the levels and scenarios know.
    Object& parts = scene.CreateObject("DesertMap");
    // For the City this makes a second object, "CityMap", beside a "DesertMap" that holds only
    // empty sections.
    Object& root = id == EnvironmentId::Desert ? parts : scene.CreateObject(std::string(EnvironmentName(id)) + "Map");
    built.root = &root;
    MapBuilder b(scene, root);
    switch (id) {
    case EnvironmentId::Desert: BuildDesert(b, built.desertParts); break;
    case EnvironmentId::City: BuildCity(b); break;
    case EnvironmentId::Arabic: BuildArabicTown(b); break;
    case EnvironmentId::Ship: BuildShip(b); break;
    }
    // Fills only the slots BuildDesert left null, so index 0 becomes "Env1". It must run before
    // the loop that calls SetActive through each pointer.
    for (std::size_t i = 0; i < built.desertParts.size(); ++i)
        if (!built.desertParts[i]) built.desertParts[i] = &parts.CreateChild("Env" + std::to_string(i + 1));
    b.Finish();
    built.pieces = b.PieceCount();
    // The map test compares this with the renderers it finds in the whole scene, so one added
    // outside the builder would break the match.
    built.renderers = b.RendererCount();
    for (Object* part : built.desertParts) part->SetActive(false);

    auto& surface = root.AddComponent<platform::NavMeshSurface>();
    surface.agentRadius = 0.35f;
    surface.agentHeight = 1.8f;
    surface.agentMaxClimb = 0.45f;
    surface.agentMaxSlope = 42.0f;
    surface.cellSize = 0.2f; // fine enough that a stair flight keeps a walkable strip after erosion
    // The desert's sections are switched on after load: their walls shape the mesh all the same
    // (each lies on its own ground), and the mesh is kept between runs.
    surface.includeInactive = true;
    surface.cacheName = std::string("map-") + EnvironmentName(id);

    AddSpotObjects(root.CreateChild("Spots"), id);
    built.sun = &Apply(scene, root, AtmosphereOf(id));
    return built;
}

} // namespace maps
