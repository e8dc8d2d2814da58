/*
 * Takes a dying character out of its squad in whichever role it holds, follower or captain, by
 * undoing both the captain's list entry and the follower's link.
 */
#include "kit/characters/SquadMemberHealth.h"

#include "kit/characters/FormationFollower.h"
#include "kit/characters/SquadCaptain.h"
#include "platform/scene/Describe.h"

BL_DEFINE_COMPONENT(SquadMemberHealth, HealthComponent)

// Fields and operations are the HealthComponent's.
void SquadMemberHealth::Describe(platform::Describer<SquadMemberHealth>&) {}

void SquadMemberHealth::OnDied() {
    if (auto* follower = GetComponent<FormationFollower>()) {
        // This comes before the link is cleared, because the captain is reached through it.
        if (SquadCaptain* captain = follower->captain.get()) captain->RemoveMember(follower);
        follower->captain = nullptr;
        follower->SetEnabled(false);
    }
    if (auto* captain = GetComponent<SquadCaptain>()) {
        // Followers that meanwhile answer to another captain keep their link.
        for (const auto& member : captain->squadMembers)
            if (FormationFollower* f = member.get(); f && f->captain.get() == captain) f->captain = nullptr;
        captain->squadMembers.clear();
    }
}
