#pragma once
// The hit points of a squad kit's character (a SquadCaptain or a FormationFollower). Hits, the
// agent's retaliation and the death are a HealthComponent's, so its kill reaches the game's kill
// accounting through the same DeathEvent, once. On death the character also leaves its squad: a
// member is dropped from its captain's formation and the others close up; a fallen captain's
// members stop following it.
#include "kit/characters/HealthComponent.h"

class SquadMemberHealth : public HealthComponent {
    BL_COMPONENT(SquadMemberHealth)

protected:
    void OnDied() override;
};
