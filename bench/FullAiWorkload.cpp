// The "full-ai" workload of bench_ai: N soldiers with the game's whole AI agent (spawn, watch and
// patrol routines, perception with sight rays, the faction registry's target query, the attack loop
// with turns and timed shots through the NPC weapon, footsteps, the animation controller) on the
// npc-crowd level: half patrol their 4-waypoint loops, a quarter stand watch, a quarter are of the
// faction hostile to everybody and fight whoever comes near, the player (standing at the layout's
// player point) or the others. Fixed 30 frames/s; weapons do no damage so the numbers stay.
#include <vector>

#include "AiWorkload.h"
#include "NpcCrowdWorld.h"
#include "game/ai/AI.h"
#include "kit/characters/CharacterLayers.h"
#include "kit/characters/FactionRegistry.h"
#include "kit/characters/HealthComponent.h"
#include "kit/characters/NpcWeapon.h"
#include "kit/characters/WaypointRoute.h"
#include "kit/player/PlayerAvatar.h"
#include "platform/anim/AnimationController.h"
#include "platform/anim/SoldierPoseDriver.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/scene/Engine.h"

namespace {

using namespace npc_crowd;
using platform::Object;

std::vector<platform::Ref<AI>> soldiers;

void AddSoldier(const NpcCrowdLayout& layout, Object& o, int i, int n) {
    o.tag = "NPC";
    o.layer = characterlayers::kCharacterBody;
    auto& body = o.AddComponent<platform::CapsuleCollider>(); // the hit box the sight rays find
    body.height = kAgentHeight;
    body.radius = kAgentRadius;
    // As the soldier's own hit boxes: seen by rays and overlap queries, never part of the
    // simulation's pair search, though the navigation agent moves it every frame.
    body.queryOnly = true;
    Object& model = o.CreateChild("Model");
    model.AddComponent<platform::AnimationController>();
    model.AddComponent<platform::SoldierPoseDriver>();
    o.AddComponent<HealthComponent>().hitPoints = 1e9f;
    auto& weapon = o.AddComponent<NpcWeapon>();
    weapon.damage = 0.0f; // the player must outlive the run
    AI& ai = o.AddComponent<AI>();
    ai.factionNum = 2;
    ai.objectWithAnims = &model;
    ai.walkSpeed = kWalkSpeed;
    const int role = i % 4; // 0, 1: patrol; 2: watch; 3: fight (faction 3, hostile to everybody)
    if (role <= 1) {
        Object& holder = o.CreateChild("Route");
        auto& route = holder.AddComponent<WaypointRoute>();
        for (int k = 0; k < 4; ++k) {
            Object& w = holder.CreateChild("W");
            w.SetParent(nullptr);
            w.transform().SetPosition(layout.agents[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)]);
            route.waypoints.emplace_back(&w);
        }
        ai.waypointRoute = &route;
        ai.firstWaypoint = 2;
    } else if (role == 2) {
        ai.standWatch = true;
    } else {
        ai.factionNum = 3;
        ai.standWatch = true;
    }
    (void)n;
    soldiers.emplace_back(&ai);
}

AiWorkloadResult RunFullAi(const NpcCrowdLayout& layout, int n) {
    using namespace platform;
    soldiers.clear();
    auto build = [&layout, n](Scene& s) {
        s.CreateObject(FactionRegistry::kObjectName).AddComponent<FactionRegistry>();
        Object& player = s.CreateObject("Player");
        player.tag = "Player";
        player.layer = characterlayers::kPlayer;
        player.transform().SetPosition(layout.player);
        player.AddComponent<PlayerAvatar>().hitPoints = 1e9f;
        auto& capsule = player.AddComponent<CapsuleCollider>();
        capsule.height = 1.8f;
        capsule.center = {0.0f, 0.9f, 0.0f};
        BuildWorld(s, layout, n, [&layout, n](Object& o, int i) { AddSoldier(layout, o, i, n); });
    };
    long shotsBefore = 0;
    auto shots = [] {
        long total = 0;
        for (const auto& s : soldiers)
            if (s)
                if (const NpcWeapon* w = s->NpcWeaponComponent.get()) total += w->shotsFired;
        return total;
    };
    const FrameTimes t = RunFrames(build, [&](bool on) {
        if (on) shotsBefore = shots();
    });
    AiWorkloadResult r;
    r.medianMs = t.Median();
    r.p95Ms = t.P95();
    r.loadMs = t.loadMs;
    long spawned = 0, targeting = 0, seeing = 0;
    for (const auto& s : soldiers) {
        if (!s) continue;
        spawned += s->SpawnTime() > 0.0f;
        targeting += s->target.get() != nullptr;
        seeing += s->targetVisible;
    }
    r.counts = {{"shots", shots() - shotsBefore},
                {"on the navmesh", spawned},
                {"with a target", targeting},
                {"seeing it", seeing}};
    Engine::Get().Reset();
    soldiers.clear();
    return r;
}

const bool registered = RegisterAiWorkload({
    "full-ai",
    "the game's whole soldier AI: half patrolling, a quarter watching, a quarter fighting everybody near",
    {30, 100, 1000},
    {100, 1000},
    RunFullAi,
});

} // namespace
