/*
 * Owns the navmesh, the crowd built on it and the list of enabled agents, and drives them from the
 * engine's callbacks. A scene load runs Rebuild, which gathers marked colliders, obtains a mesh
 * and hands it to SetMesh, which makes a new crowd and places the listed agents in it. Each update
 * pushes agent fields in, steps the crowd and copies positions and facings back to the objects.
 * Slot ids mean something only to the crowd that issued them, so they are cleared whenever it is
 * dropped.
 */
#include "platform/nav/NavSystem.h"

#include <algorithm>
#include <cmath>

#include <filesystem>

#include "platform/app/App.h"
#include "platform/core/Log.h"
#include "platform/nav/NavGeometryMark.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/internal/NavMeshCache.h"
#include "platform/physics/Collider.h"
#include "platform/time/Time.h"

#include <glm/gtc/quaternion.hpp>

namespace platform {

namespace {
// Comfortably above the largest crowd a level holds; slots are made on demand.
constexpr int kMaxAgents = 8192;
} // namespace

NavSystem& NavSystem::Get() {
    static NavSystem* instance = [] {
        auto* s = new NavSystem(); // lives for the process, like the engine it is registered with
        Engine::Get().AddSystem(s);
        return s;
    }();
    return *instance;
}

void NavSystem::OnSceneLoaded(Scene& scene) { Rebuild(scene); }

void NavSystem::OnSceneUnloading(Scene&) {
    // Agents of the leaving scene take themselves off on disable; kept agents are placed again on
    // the next scene's mesh.
    for (NavMeshAgent* a : agents_) a->link_.id = {};
    crowd_.reset();
    mesh_.Clear();
}

bool NavSystem::Rebuild(Scene& scene) {
    const NavMeshSurface* surface = nullptr;
    scene.ForEachObject([&](Object& o) {
        // The walk cannot be cut short, so once a surface is found the remaining objects fall
        // through here. An object whose surface is disabled does not end the search.
        if (surface || !o.activeInHierarchy()) return;
        if (auto* s = o.GetComponent<NavMeshSurface>(); s && s->enabled()) surface = s;
    });
    const bool inactiveToo = surface && surface->includeInactive;
    NavGeometry geometry;
    scene.ForEachObject([&](Object& o) {
        if (!o.activeInHierarchy() && !inactiveToo) return;
        for (const Collider* c : o.GetComponents<Collider>()) {
            // includeInactive admits switched-off objects, but a disabled collider stays out
            // either way.
            if (!c->enabled()) continue;
            if (const NavGeometryMark* mark = NavGeometryMark::For(*c))
                NavGeometryMark::AppendCollider(*c, mark->area, geometry);
        }
    });
    NavMesh mesh;
    bool ok = false;
    if (surface && !surface->bakedFile.empty()) {
        ok = mesh.Load(surface->bakedFile);
        if (!ok) Log::Warning(mesh.Error() + "; building the navmesh from the scene instead");
    }
    // With no baked mesh and no marked colliders, ok stays false without a warning: such a scene
    // simply has no navmesh.
    if (!ok && !geometry.Empty()) {
        const NavBuildSettings settings = surface ? surface->Settings() : NavBuildSettings{};
        if (surface && !surface->cacheName.empty()) {
            const std::string folder = (std::filesystem::path(App::DataDir()) / "navmesh").string();
            ok = NavMeshCache::LoadOrBuild(geometry, settings, folder, surface->cacheName, mesh) != NavMeshCache::Outcome::Failed;
        } else {
            ok = mesh.Build(geometry, settings);
        }
        if (!ok) Log::Warning("scene \"" + scene.name() + "\": " + mesh.Error());
    }
    // Done on failure too, so the previous mesh and crowd do not linger.
    SetMesh(std::move(mesh));
    return ok;
}

void NavSystem::SetMesh(NavMesh mesh) {
    for (NavMeshAgent* a : agents_) a->link_.id = {};
    crowd_.reset();
    mesh_ = std::move(mesh);
    // Agents stay listed with cleared ids, ready for the next mesh.
    if (mesh_.Empty()) return;
    crowd_ = std::make_unique<NavCrowd>(mesh_, NavCrowdSettings{.maxAgents = kMaxAgents});
    for (NavMeshAgent* a : agents_) Place(*a);
}

// Overwrites link_.id, so callers must have removed or cleared the old slot first. An agent that
// finds no mesh keeps an invalid id but remains listed.
void NavSystem::Place(NavMeshAgent& agent) {
    if (!crowd_) return;
    const glm::vec3 feet = agent.transform().position() - glm::vec3(0, agent.baseOffset, 0);
    agent.link_.pushed = agent.Params();
    agent.link_.id = crowd_->AddAgent(feet, agent.link_.pushed);
    agent.link_.pushedTo = agent.link_.id;
    // atan2 stays within -pi to pi, so this value differs from any real yaw and the first walking
    // step writes the facing.
    agent.link_.yaw = 1e9f;
    if (agent.link_.id.IsValid() && agent.stopped_) crowd_->Stop(agent.link_.id);
}

void NavSystem::Join(NavMeshAgent& agent) {
    if (!agent.link_.registered) {
        agents_.push_back(&agent);
        agent.link_.registered = true;
    }
    // Joining again gives a fresh slot; the old one must go first or it would stay in the crowd
    // without an owner.
    if (crowd_ && crowd_->Contains(agent.link_.id)) crowd_->RemoveAgent(agent.link_.id);
    agent.link_.id = {};
    Place(agent);
}

void NavSystem::Leave(NavMeshAgent& agent) {
    if (crowd_) crowd_->RemoveAgent(agent.link_.id);
    agent.link_.id = {};
    // A second Leave, such as one after disabling, ends here.
    if (!agent.link_.registered) return;
    agent.link_.registered = false;
    auto it = std::find(agents_.begin(), agents_.end(), &agent);
    // Order in the list does not matter, so the last entry fills the gap: removing A from [A, B,
    // C] leaves [C, B].
    if (it != agents_.end()) {
        *it = agents_.back();
        agents_.pop_back();
    }
}

void NavSystem::OnUpdate(float dt) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!crowd_ || !(dt > 0.0f)) return;
    for (NavMeshAgent* a : agents_)
        if (a->link_.id.IsValid()) a->PushParams(*crowd_);
    crowd_->Update(dt);
    for (NavMeshAgent* a : agents_) {
        if (!a->link_.id.IsValid()) continue;
        Transform& t = a->transform();
        t.SetPosition(crowd_->Position(a->link_.id) + glm::vec3(0, a->baseOffset, 0));
        const glm::vec3 v = crowd_->Velocity(a->link_.id);
        // Compares squared horizontal speed, so the limit is 0.01 units/s. Slower agents keep
        // their facing, as the direction of a near-zero velocity is mostly noise.
        if (!a->updateRotation || v.x * v.x + v.z * v.z <= 1e-4f) continue;
        // Yaw about +Y; positive turns forward (+Z) toward right (+X). Rewritten only on a turn.
        const float yaw = std::atan2(v.x, v.z);
        // Measured against the last yaw written, not the last frame's, so a slow turn adds up
        // until it passes the threshold. Velocity (1, 0, 0) gives pi/2, facing +X.
        if (std::abs(yaw - a->link_.yaw) > 1e-3f) {
            a->link_.yaw = yaw;
            t.SetRotation(glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f)));
        }
    }
}

} // namespace platform
