/*
 * Sends a squad member to its slot, which is an offset turned and moved with the captain. Each
 * update recomputes the slot and gives the navigation agent a new destination only when the slot
 * has moved far enough.
 */
#include "kit/characters/FormationFollower.h"

#include "kit/characters/SquadCaptain.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/scene/Describe.h"

#include <glm/geometric.hpp>

BL_DEFINE_COMPONENT(FormationFollower, platform::Component)

void FormationFollower::Describe(platform::Describer<FormationFollower>& d) {
    d.Field("captain", &FormationFollower::captain);
    d.Field("slotOffset", &FormationFollower::slotOffset);
    d.Field("repathDistance", &FormationFollower::repathDistance);
}

glm::vec3 FormationFollower::SlotPosition() const {
    if (const SquadCaptain* c = captain.get()) return c->transform().TransformPoint(slotOffset);
    return transform().position();
}

void FormationFollower::OnUpdate() {
    if (!captain) return;
    auto* nav = GetComponent<platform::NavMeshAgent>();
    if (!nav || !nav->isOnNavMesh()) return;
    const glm::vec3 goal = SlotPosition();
    // Measured from the last goal sent, not from the member. The huge initial goal lets the first
    // one through.
    if (glm::distance(goal, lastGoal_) < repathDistance) return;
    lastGoal_ = goal;
    nav->SetDestination(goal);
    nav->Resume();
}
