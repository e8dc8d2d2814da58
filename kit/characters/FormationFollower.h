#pragma once
// A squad member of the squad kit: keeps its slot in its captain's formation, walking there on
// its navigation agent whenever the slot has moved away by more than `repathDistance`.
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <glm/vec3.hpp>

class SquadCaptain;

class FormationFollower : public platform::Component {
    BL_COMPONENT(FormationFollower)
public:
    platform::Ref<SquadCaptain> captain;  // set by the captain
    glm::vec3 slotOffset{0.0f};           // in the captain's frame
    float repathDistance = 1.0f;          // world units

    void OnUpdate() override;
    // The slot's world position; own position without a captain.
    glm::vec3 SlotPosition() const;

private:
    glm::vec3 lastGoal_{1e9f};
};
