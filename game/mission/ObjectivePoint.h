#pragma once
// A place that completes a Secure or Rescue objective when the player comes within `radius` of it:
// it advances the objectives tracker (ObjectiveHandler.Progressed; the objective banner then brings
// on the next objective's objects). It acts only while its objective is the current one, and only
// once.
#include "platform/scene/Component.h"

class ObjectivePoint : public platform::Component {
    BL_COMPONENT(ObjectivePoint)
public:
    int objective = 0;     // index of its objective in the level's list
    float radius = 2.0f;   // world units, measured across the ground (height ignored)
    bool reached = false;  // set when it has completed its objective

    void OnUpdate() override;
    // The player is at the point.
    void Reached();
};
