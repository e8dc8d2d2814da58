/*
 * Fills a scene with a floor, three obstacle boxes, a trigger volume and three agents that walk
 * loops of waypoints. BuildDemoScene only creates objects and sets component fields; movement
 * begins when the patrol component's OnStart starts a coroutine. That coroutine gives the
 * NavMeshAgent one waypoint at a time and sleeps until the object is near it. Independently of
 * this, the trigger component counts and logs colliders entering and leaving the gate.
 */
#include "app/DemoScene.h"

#include "platform/core/Log.h"
#include "platform/nav/NavGeometryMark.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Describe.h"

#include <string>
#include <vector>

namespace {

// Walks its agent around a loop of waypoints, to show navigation, routines and the frame loop.
class DemoPatrol : public platform::Component {
    BL_COMPONENT(DemoPatrol)
public:
    std::vector<glm::vec3> waypoints;
    int waypointsReached = 0;

    void OnStart() override { StartRoutine("Patrol", Patrol()); }

    platform::Routine Patrol() {
        auto* agent = GetComponent<platform::NavMeshAgent>();
        // Ends the routine for good. The empty test also protects the modulo in the loop from a
        // zero divisor.
        if (!agent || waypoints.empty()) co_return;
        for (std::size_t next = 0;; next = (next + 1) % waypoints.size()) {
            if (!agent->SetDestination(waypoints[next])) {
                platform::Log::Warning(object().name + ": no path to waypoint " + std::to_string(next));
                // The pause matters: if no waypoint had a path, the loop would otherwise spin for
                // ever inside one frame. The failed waypoint is skipped uncounted and tried again
                // on the next lap.
                co_await platform::WaitSeconds(1.0f);
                continue;
            }
            // The navmesh snaps the waypoint to where an agent can stand; walk to that point.
            const glm::vec3 target = agent->destination();
            const glm::vec2 goal(target.x, target.z);
            // Height is left out, so only ground distance counts: for goal (6, -6), standing at x
            // 5.8, z -6 is 0.2 away and counts as arrived. The goal is captured by value and stays
            // fixed for this wait.
            co_await platform::WaitUntil([this, goal] {
                const glm::vec3 p = transform().position();
                return glm::distance(glm::vec2(p.x, p.z), goal) < 0.3f;
            });
            ++waypointsReached;
        }
    }
};

BL_DEFINE_COMPONENT(DemoPatrol, platform::Component)
void DemoPatrol::Describe(platform::Describer<DemoPatrol>& d) {
    d.Field("waypoints", &DemoPatrol::waypoints);
    d.Field("waypointsReached", &DemoPatrol::waypointsReached);
}

// Logs whoever walks into or out of its trigger volume.
class DemoTriggerLog : public platform::Component {
    BL_COMPONENT(DemoTriggerLog)
public:
    int enters = 0;
    int exits = 0;
    void OnTriggerEnter(platform::Collider& other) override {
        ++enters;
        platform::Log::Info("demo trigger: " + other.object().name + " entered");
    }
    void OnTriggerExit(platform::Collider& other) override {
        ++exits;
        platform::Log::Info("demo trigger: " + other.object().name + " left");
    }
};

BL_DEFINE_COMPONENT(DemoTriggerLog, platform::Component)
void DemoTriggerLog::Describe(platform::Describer<DemoTriggerLog>& d) {
    d.Field("enters", &DemoTriggerLog::enters);
    d.Field("exits", &DemoTriggerLog::exits);
}

platform::Object& Box(platform::Scene& s, const std::string& name, glm::vec3 centre, glm::vec3 size,
                      platform::NavArea area) {
    platform::Object& o = s.CreateObject(name);
    o.transform().SetPosition(centre);
    o.AddComponent<platform::BoxCollider>().size = size;
    o.AddComponent<platform::NavGeometryMark>().area = area;
    return o;
}

} // namespace

void BuildDemoScene(platform::Scene& scene) {
    using platform::NavArea;
    // A centre at y -0.5 with height 1 puts the top face at y 0, the height of the waypoints. Each
    // crate's centre is half its height, so it stands on that face.
    Box(scene, "Floor", {0, -0.5f, 0}, {40, 1, 40}, NavArea::Walkable);
    Box(scene, "CrateA", {0, 1, 0}, {3, 2, 3}, NavArea::Obstacle);
    Box(scene, "CrateB", {8, 1, 6}, {2, 2, 4}, NavArea::Obstacle);
    Box(scene, "CrateC", {-8, 0.75f, 2}, {4, 1.5f, 2}, NavArea::Obstacle);

    platform::Object& gate = scene.CreateObject("Gate");
    gate.transform().SetPosition({5, 1, 0});
    auto& volume = gate.AddComponent<platform::BoxCollider>();
    // Covers x 4 to 6 and z -5 to 5, across the straight line of the second loop. The gate carries
    // no NavGeometryMark, unlike the boxes.
    volume.size = {2, 2, 10};
    volume.isTrigger = true;
    gate.AddComponent<DemoTriggerLog>();

    const std::vector<std::vector<glm::vec3>> loops = {
        {{-6, 0, -6}, {6, 0, -6}, {6, 0, 6}, {-6, 0, 6}},
        {{10, 0, 0}, {-10, 0, 0}},
        {{-3, 0, 8}, {3, 0, -8}, {12, 0, -8}},
    };
    for (std::size_t i = 0; i < loops.size(); ++i) {
        platform::Object& agent = scene.CreateObject("Agent" + std::to_string(i + 1));
        agent.tag = "NPC";
        agent.transform().SetPosition(loops[i][0]);
        auto& capsule = agent.AddComponent<platform::CapsuleCollider>();
        capsule.radius = 0.4f;
        capsule.height = 1.8f;
        // Half the height, so the object's position is at the capsule's foot, level with the
        // waypoints.
        capsule.center = {0, 0.9f, 0};
        auto& body = agent.AddComponent<platform::Rigidbody>();
        body.isKinematic = true;
        body.useGravity = false;
        auto& nav = agent.AddComponent<platform::NavMeshAgent>();
        nav.speed = 1.5f;
        nav.acceleration = 60.0f;
        nav.radius = 0.4f;
        nav.height = 1.8f;
        // The list is filled after the component is added, so OnStart has to run later than this:
        // Patrol gives up on an empty list.
        agent.AddComponent<DemoPatrol>().waypoints = loops[i];
    }
}
