/*
 * Passes the scene-set member list to the captain once, from OnCreate; without a captain it does
 * nothing, and later edits to the list are not passed on here.
 */
#include "game/ai/SquadMemberSetter.h"

#include "kit/characters/FormationFollower.h"
#include "kit/characters/SquadCaptain.h"
#include "platform/scene/Describe.h"

BL_DEFINE_COMPONENT(SquadMemberSetter, platform::Component)

void SquadMemberSetter::Describe(platform::Describer<SquadMemberSetter>& d) {
    d.Field("captain", &SquadMemberSetter::captain);
    d.Field("squadMembers", &SquadMemberSetter::squadMembers);
}

void SquadMemberSetter::OnCreate() {
    if (SquadCaptain* c = captain.get()) c->SetSquadMembers(squadMembers);
}
