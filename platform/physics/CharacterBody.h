#pragma once
// The capsule of a walking character (the player), driven by its motor: Move slides along walls,
// walks up ledges up to `stepOffset`, and finds the ground. Always kinematic: it pushes dynamic
// bodies and enters trigger volumes, but contacts do not move it.
#include "platform/physics/CapsuleCollider.h"

namespace platform {

class CharacterBody : public CapsuleCollider {
    BL_COMPONENT(CharacterBody)
public:
    CharacterBody() { teleportOnSync_ = true; }

    float stepOffset = 0.3f;  // world units, >= 0
    float slopeLimit = 45.0f; // degrees
    float skinWidth = 0.02f;  // world units, > 0
    int collisionMask = -1;   // layers that block it (bit i = layer i); -1 = all

    // Moves the object by `displacement` (world units) at once and returns what it touched.
    // Does nothing while the body is disabled or inactive.
    CharacterMoveResult Move(glm::vec3 displacement);
    bool isGrounded() const { return last_.grounded; }
    const CharacterMoveResult& lastMove() const { return last_; }
    // Changes the capsule's height (crouch, prone) keeping its overlaps; local units.
    void SetHeight(float newHeight);

protected:
    BodyType DesiredBodyType(float& mass) const override;

private:
    CharacterMoveResult last_;
};

} // namespace platform
