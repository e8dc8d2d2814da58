/*
 * Turns a collider entering the volume into orders for a list of characters. OnTriggerEnter
 * decides whether the entry counts, and MoveNpcs, which is also a scene operation, passes the
 * destination and the look point to each character's NpcAgent. The two share `triggered`.
 */
#include "kit/characters/MoveTrigger.h"

#include "kit/characters/NpcAgent.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Describe.h"

BL_DEFINE_COMPONENT(MoveTrigger, platform::Component)

void MoveTrigger::Describe(platform::Describer<MoveTrigger>& d) {
    d.Field("npcsToMove", &MoveTrigger::npcsToMove);
    d.Field("destination", &MoveTrigger::destination);
    d.Field("runToPosition", &MoveTrigger::runToPosition);
    d.Field("lookAt", &MoveTrigger::lookAt);
    d.Field("rotationSpeed", &MoveTrigger::rotationSpeed);
    d.Field("turnTimer", &MoveTrigger::turnTimer);
    d.Field("repeat", &MoveTrigger::repeat);
    d.Field("triggered", &MoveTrigger::triggered);
    d.Op("MoveNpcs", &MoveTrigger::MoveNpcs);
}

void MoveTrigger::OnTriggerEnter(platform::Collider& other) {
    // The collider may belong to a child of the player, so the tag is looked for up the parent
    // chain.
    platform::Object* o = &other.object();
    while (o && !o->CompareTag("Player")) o = o->parent();
    if (!o || (triggered && !repeat)) return;
    MoveNpcs();
}

void MoveTrigger::MoveNpcs() {
    // Set here and not in OnTriggerEnter, so a direct call also uses up the single firing.
    triggered = true;
    for (const auto& r : npcsToMove) {
        if (!r) continue;
        NpcAgent* agent = NpcAgent::Of(*r);
        if (!agent) continue;
        if (destination) agent->GoToPosition(destination->transform().position(), runToPosition);
        if (lookAt) agent->TurnTowards(lookAt->transform().position(), rotationSpeed, turnTimer);
    }
}
