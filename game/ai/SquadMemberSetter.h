#pragma once
// Hands a squad of the squad kit its members when it is created: the captain's member list
// becomes `squadMembers`. Nothing else.
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <vector>

class FormationFollower;
class SquadCaptain;

class SquadMemberSetter : public platform::Component {
    BL_COMPONENT(SquadMemberSetter)
public:
    platform::Ref<SquadCaptain> captain;
    std::vector<platform::Ref<FormationFollower>> squadMembers;

    void OnCreate() override;
};
