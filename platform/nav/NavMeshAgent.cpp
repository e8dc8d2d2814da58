/*
 * Joins a scene component to its slot in the navigation crowd. Calls fetch the crowd from
 * NavSystem anew, because it is null without a mesh and replaced along with the mesh, and then
 * address it through link_.id. Agent fields reach the slot through PushParams, while stopped_ is
 * kept here so that a halt outlives the slot. The crowd works with points on the mesh, and the
 * object sits baseOffset above them.
 */
#include "platform/nav/NavMeshAgent.h"

#include "platform/nav/NavSystem.h"
#include "platform/scene/Describe.h"

namespace platform {

BL_DEFINE_COMPONENT(NavMeshAgent, Component)
void NavMeshAgent::Describe(Describer<NavMeshAgent>& d) {
    d.Field("speed", &NavMeshAgent::speed);
    d.Field("acceleration", &NavMeshAgent::acceleration);
    d.Field("radius", &NavMeshAgent::radius);
    d.Field("height", &NavMeshAgent::height);
    d.Field("stoppingDistance", &NavMeshAgent::stoppingDistance);
    d.Field("baseOffset", &NavMeshAgent::baseOffset);
    d.Field("updateRotation", &NavMeshAgent::updateRotation);
    d.Op("Stop", &NavMeshAgent::Stop);
    d.Op("Resume", &NavMeshAgent::Resume);
    d.Op("ResetPath", &NavMeshAgent::ResetPath);
}

// baseOffset and updateRotation are left out: they apply only when results are written to the
// transform.
NavAgentParams NavMeshAgent::Params() const { return {radius, height, speed, acceleration, stoppingDistance}; }

void NavMeshAgent::PushParams(NavCrowd& crowd) {
    const NavAgentParams p = Params();
    // Equal fields are not enough: Warp can assign a new slot without updating pushedTo, and that
    // mismatch forces a push.
    if (link_.pushedTo == link_.id && link_.pushed == p) return;
    crowd.SetParams(link_.id, p);
    link_.pushed = p;
    link_.pushedTo = link_.id;
}

NavMeshAgent::~NavMeshAgent() {
    // Without this, agents_ would keep a dangling pointer. After OnDisable the flag is already
    // false.
    if (link_.registered) NavSystem::Get().Leave(*this);
}

void NavMeshAgent::OnEnable() { NavSystem::Get().Join(*this); }
void NavMeshAgent::OnDisable() { NavSystem::Get().Leave(*this); }

bool NavMeshAgent::isOnNavMesh() const {
    NavCrowd* crowd = NavSystem::Get().crowd();
    return crowd && crowd->Contains(link_.id);
}

bool NavMeshAgent::SetDestination(glm::vec3 target) {
    NavCrowd* crowd = NavSystem::Get().crowd();
    if (!crowd || !crowd->Contains(link_.id)) return false;
    // Planning then starts from the current fields, not those of the last update.
    PushParams(*crowd);
    return crowd->SetDestination(link_.id, target);
}

void NavMeshAgent::Stop() {
    stopped_ = true;
    if (NavCrowd* crowd = NavSystem::Get().crowd()) crowd->Stop(link_.id);
}

void NavMeshAgent::Resume() {
    stopped_ = false;
    if (NavCrowd* crowd = NavSystem::Get().crowd()) crowd->Resume(link_.id);
}

void NavMeshAgent::ResetPath() {
    if (NavCrowd* crowd = NavSystem::Get().crowd()) crowd->ClearDestination(link_.id);
}

bool NavMeshAgent::hasPath() const {
    NavCrowd* crowd = NavSystem::Get().crowd();
    return crowd && crowd->HasPath(link_.id);
}

bool NavMeshAgent::pathPartial() const {
    NavCrowd* crowd = NavSystem::Get().crowd();
    return crowd && crowd->PathPartial(link_.id);
}

float NavMeshAgent::remainingDistance() const {
    NavCrowd* crowd = NavSystem::Get().crowd();
    return crowd ? crowd->RemainingDistance(link_.id) : 0.0f;
}

glm::vec3 NavMeshAgent::destination() const {
    NavCrowd* crowd = NavSystem::Get().crowd();
    return crowd && crowd->Contains(link_.id) ? crowd->Destination(link_.id) + glm::vec3(0, baseOffset, 0)
                                              : transform().position();
}

glm::vec3 NavMeshAgent::velocity() const {
    NavCrowd* crowd = NavSystem::Get().crowd();
    return crowd ? crowd->Velocity(link_.id) : glm::vec3(0.0f);
}

bool NavMeshAgent::Warp(glm::vec3 position) {
    NavCrowd* crowd = NavSystem::Get().crowd();
    if (!crowd || !isActiveAndEnabled()) return false;
    // With baseOffset 1, a request at y = 3 looks for mesh near y = 2; if the crowd settles at
    // 1.8, the object ends at 2.8.
    const glm::vec3 feet = position - glm::vec3(0, baseOffset, 0);
    const bool placed = crowd->Contains(link_.id) ? crowd->Warp(link_.id, feet)
                                                  : (link_.id = crowd->AddAgent(feet, Params())).IsValid();
    if (!placed) return false;
    // A slot just added knows nothing of an earlier Stop.
    if (stopped_) crowd->Stop(link_.id);
    transform().SetPosition(crowd->Position(link_.id) + glm::vec3(0, baseOffset, 0));
    return true;
}

} // namespace platform
