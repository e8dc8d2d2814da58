#pragma once
// The leader of a squad of the squad kit: its members keep slots in a wedge behind it. Setting
// the member list (SetSquadMembers) gives every member its captain and its slot.
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <vector>

class FormationFollower;

class SquadCaptain : public platform::Component {
    BL_COMPONENT(SquadCaptain)
public:
    std::vector<platform::Ref<FormationFollower>> squadMembers;
    float spacing = 2.0f;  // world units between neighbouring slots

    void OnStart() override;
    void SetSquadMembers(std::vector<platform::Ref<FormationFollower>> members);
    // Drops a member (it fell or left); the others close up.
    void RemoveMember(const FormationFollower* member);
    // Gives every member its captain and its wedge slot, in list order.
    void AssignSlots();
};
