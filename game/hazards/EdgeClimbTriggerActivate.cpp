/*
 * Switches on a second box collider when any collider enters this trigger, not just the player's;
 * nothing here switches it off again, and an unset target is ignored.
 */
#include "game/hazards/EdgeClimbTriggerActivate.h"

#include "platform/physics/BoxCollider.h"
#include "platform/scene/Describe.h"

BL_DEFINE_COMPONENT(EdgeClimbTriggerActivate, platform::Component)

void EdgeClimbTriggerActivate::Describe(platform::Describer<EdgeClimbTriggerActivate>& d) {
    d.Field("triggerToActivate", &EdgeClimbTriggerActivate::triggerToActivate);
}

void EdgeClimbTriggerActivate::OnTriggerEnter(platform::Collider&) {
    if (platform::BoxCollider* zone = triggerToActivate.get()) zone->SetEnabled(true);
}
