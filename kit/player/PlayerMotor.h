#pragma once
// The player's movement: the body capsule on the platform's character body, walking, running and
// sprinting, jumping, crouching and lying prone (the capsule and the eye height change; standing
// up is refused while something low is overhead), leaning around corners (a signed lean amount
// that moves the lean point object and its collider sideways), climbing ledges inside edge-climbing
// zones. While `planting` is set the whole per-frame step is skipped (the physics world still
// holds the body where it is).
//
// Layout it expects: the motor, the CharacterBody and a PlayerInput on the player object; the lean
// point a child of it carrying the lean collider.
#include "platform/physics/CharacterBody.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <glm/vec3.hpp>

#include <vector>

class EdgeClimbZone;
class PlayerInput;

class PlayerMotor : public platform::Component {
    BL_COMPONENT(PlayerMotor)
public:
    enum class Stance { Standing = 0, Crouching = 1, Prone = 2 };

    // --- scene references ---
    platform::Ref<platform::CharacterBody> capsule;  // the body capsule; found on the object when unset
    platform::Ref<platform::Object> leanPos;         // the lean point object
    platform::Ref<platform::Collider> leanCol;       // the lean collider (on the lean point)

    // --- tuning (world units, seconds, degrees) ---
    float walkSpeed = 2.2f;    // while zoomed
    float runSpeed = 4.2f;     // normal pace
    float sprintSpeed = 6.6f;
    float crouchSpeed = 2.0f;
    float proneSpeed = 0.9f;
    float acceleration = 30.0f;  // metres per second squared toward the wanted pace on the ground
    float airControl = 0.3f;     // fraction of that in the air
    float jumpSpeed = 5.2f;
    float gravity = 18.0f;
    float standingHeight = 1.8f;
    float crouchHeight = 1.15f;
    float proneHeight = 0.55f;
    float eyeBelowTop = 0.18f;   // the eye sits this far below the top of the capsule
    float stanceSpeed = 4.0f;    // metres of capsule height per second when changing stance
    float leanDistance = 0.5f;   // how far the lean point moves at full lean
    float leanSpeed = 5.0f;      // lean amount per second
    float climbTime = 0.7f;

    // --- state other components read ---
    float leanAmt = 0.0f;          // -1 (left) .. 1 (right)
    float dropTime = -16.0f;       // game time the player last let go of a carried object
    bool sprintActive = false;     // sprinting this frame
    bool planting = false;         // set by a bomb site: the per-frame step is skipped
    bool zoomed = false;           // aiming down the sights: walk pace (set by the camera controller)
    bool grounded = false;
    bool climbing = false;
    Stance stance = Stance::Standing;
    glm::vec3 velocity{0.0f};
    float landTime = -16.0f;       // game time of the last landing
    float landSpeed = 0.0f;        // how fast it fell then, metres per second

    void OnCreate() override;
    void OnUpdate() override;

    // The body capsule's current height (the capsule's own, scaled); standing height without one.
    float CapsuleHeight() const;
    // Where the eye is above the player's position, following the stance.
    float EyeHeight() const;
    // Horizontal speed, metres per second.
    float Speed() const;
    // Something solid lies below within kGroundProbe metres.
    bool GroundBelow() const;
    static constexpr float kGroundProbe = 500.0f;
    // Asks for a stance; false when it cannot be taken now (no room overhead).
    bool SetStance(Stance wanted);
    // True when the capsule could grow to `height` where it stands.
    bool HasRoomFor(float height) const;
    // Puts the player at a position facing `yaw` degrees, dropping any motion.
    void Teleport(glm::vec3 position, float yaw);
    // A carried object was let go now (characters do not hear gunfire for a moment after).
    void MarkDrop();

    // Edge-climbing zones call these from their trigger callbacks.
    void EnterClimbZone(EdgeClimbZone& zone);
    void ExitClimbZone(EdgeClimbZone& zone);

private:
    void Step(float dt);
    void UpdateStance(float dt);
    void UpdateLean(float dt, const PlayerInput* input);
    bool TryClimb();
    void ClimbStep(float dt);
    float TargetHeight() const;

    std::vector<platform::Ref<EdgeClimbZone>> zones_;
    mutable std::vector<platform::RaycastHit> probeHits_; // scratch of the ground and head-room rays
    float height_ = 1.8f;          // current capsule height (changes smoothly)
    glm::vec3 climbFrom_{0.0f}, climbTo_{0.0f};
    float climbT_ = 0.0f;
    float leanTarget_ = 0.0f;
};
