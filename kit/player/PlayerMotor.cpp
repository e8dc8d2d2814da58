/*
 * Moves the player's body: walking, sprinting, jumping, stances, leaning and climbing onto ledges.
 * OnUpdate hands each frame to Step, which either continues a running climb or works through
 * stance, velocity, body height, the move itself, landing and lean, in that order. `stance` is
 * only the wanted posture, while `height_` is the height reached so far and feeds the capsule, the
 * eye and the headroom test. Climb zones report the player through EnterClimbZone and
 * ExitClimbZone, and TryClimb picks from the zones collected that way.
 */
#include "kit/player/PlayerMotor.h"

#include "kit/player/EdgeClimbZone.h"
#include "kit/player/PlayerInput.h"
#include "platform/core/Log.h"
#include "platform/input/InputState.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Describe.h"
#include "platform/time/Time.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

using platform::InputState;

BL_DEFINE_COMPONENT(PlayerMotor, platform::Component)

void PlayerMotor::Describe(platform::Describer<PlayerMotor>& d) {
    d.Field("capsule", &PlayerMotor::capsule);
    d.Field("leanPos", &PlayerMotor::leanPos);
    d.Field("leanCol", &PlayerMotor::leanCol);
    d.Field("walkSpeed", &PlayerMotor::walkSpeed);
    d.Field("runSpeed", &PlayerMotor::runSpeed);
    d.Field("sprintSpeed", &PlayerMotor::sprintSpeed);
    d.Field("crouchSpeed", &PlayerMotor::crouchSpeed);
    d.Field("proneSpeed", &PlayerMotor::proneSpeed);
    d.Field("acceleration", &PlayerMotor::acceleration);
    d.Field("airControl", &PlayerMotor::airControl);
    d.Field("jumpSpeed", &PlayerMotor::jumpSpeed);
    d.Field("gravity", &PlayerMotor::gravity);
    d.Field("standingHeight", &PlayerMotor::standingHeight);
    d.Field("crouchHeight", &PlayerMotor::crouchHeight);
    d.Field("proneHeight", &PlayerMotor::proneHeight);
    d.Field("eyeBelowTop", &PlayerMotor::eyeBelowTop);
    d.Field("stanceSpeed", &PlayerMotor::stanceSpeed);
    d.Field("leanDistance", &PlayerMotor::leanDistance);
    d.Field("leanSpeed", &PlayerMotor::leanSpeed);
    d.Field("climbTime", &PlayerMotor::climbTime);
    d.Field("leanAmt", &PlayerMotor::leanAmt);
    d.Field("dropTime", &PlayerMotor::dropTime);
    d.Field("sprintActive", &PlayerMotor::sprintActive);
    d.Field("planting", &PlayerMotor::planting);
    d.Field("zoomed", &PlayerMotor::zoomed);
    d.Field("grounded", &PlayerMotor::grounded);
    d.Field("climbing", &PlayerMotor::climbing);
    d.Field("stance", &PlayerMotor::stance);
    d.Field("velocity", &PlayerMotor::velocity);
    d.Field("landTime", &PlayerMotor::landTime);
    d.Field("landSpeed", &PlayerMotor::landSpeed);
    // These are computed from other state and are described without a setter.
    d.Property("capsuleHeight", &PlayerMotor::CapsuleHeight, {});
    d.Property("eyeHeight", &PlayerMotor::EyeHeight, {});
    d.Property("speed", &PlayerMotor::Speed, {});
    d.Op("MarkDrop", &PlayerMotor::MarkDrop);
}

void PlayerMotor::OnCreate() {
    if (!capsule) capsule = GetComponent<platform::CharacterBody>();
    if (!capsule) platform::Log::Error("PlayerMotor on '" + object().path() + "': no CharacterBody; the player cannot move");
    if (!leanCol && leanPos) leanCol = leanPos->GetComponent<platform::Collider>();
    // Starts from the capsule's own height; if that differs from the height of the stance,
    // UpdateStance closes the gap over the following frames.
    height_ = capsule ? capsule->height : standingHeight;
}

float PlayerMotor::CapsuleHeight() const {
    if (const platform::CharacterBody* body = capsule.get())
        return body->height * std::abs(body->transform().lossyScale().y);
    return standingHeight;
}

// Follows `height_`, so the eye glides along with a stance change instead of jumping. With
// `height_` 1.8 and `eyeBelowTop` 0.15 it is 1.65; the floor of 0.2 keeps it above the feet.
float PlayerMotor::EyeHeight() const { return std::max(height_ - eyeBelowTop, 0.2f); }

float PlayerMotor::Speed() const { return glm::length(glm::vec2(velocity.x, velocity.z)); }

float PlayerMotor::TargetHeight() const {
    switch (stance) {
    case Stance::Crouching: return crouchHeight;
    case Stance::Prone: return proneHeight;
    case Stance::Standing: break;
    }
    return standingHeight;
}

bool PlayerMotor::HasRoomFor(float height) const {
    const platform::CharacterBody* body = capsule.get();
    // Shrinking or keeping the height needs no test, and without a body there is nothing to fit.
    if (!body || height <= height_ + 1e-3f) return true;
    // Rays up from just below the top of the present capsule, at the centre and around its rim.
    const glm::vec3 base = transform().position();
    const float r = body->radius * 0.8f;
    const glm::vec3 offsets[] = {{0, 0, 0}, {r, 0, 0}, {-r, 0, 0}, {0, 0, r}, {0, 0, -r}};
    // For a height of 1.0, a radius of 0.3 and a wanted 1.8, the rays start at 0.7 and are 1.12
    // long, ending at 1.82, just above the new top.
    const float start = std::max(height_ - body->radius, 0.05f);
    const float reach = height - start + 0.02f;
    for (const glm::vec3& o : offsets) {
        platform::Physics::RaycastAll(base + o + glm::vec3(0.0f, start, 0.0f), {0.0f, 1.0f, 0.0f}, reach,
                                      platform::kDefaultQueryMask, probeHits_);
        for (const platform::RaycastHit& h : probeHits_) {
            const platform::Object* hitObject = h.object();
            if (!hitObject) continue;
            // The rays start inside the player's own capsule, so hits on this object or its
            // children are not a ceiling.
            bool own = false;
            for (const platform::Object* p = hitObject; p; p = p->parent())
                if (p == &object()) own = true;
            if (!own) return false;
        }
    }
    return true;
}

bool PlayerMotor::GroundBelow() const {
    // Starting half a metre above the feet still finds a floor that lies level with them or
    // slightly higher.
    const glm::vec3 from = transform().position() + glm::vec3(0.0f, 0.5f, 0.0f);
    platform::Physics::RaycastAll(from, {0.0f, -1.0f, 0.0f}, kGroundProbe, platform::kDefaultQueryMask, probeHits_);
    for (const platform::RaycastHit& h : probeHits_)
        if (const platform::Object* o = h.object()) {
            bool own = false;
            for (const platform::Object* p = o; p; p = p->parent()) own = own || p == &object();
            if (!own) return true;
        }
    return false;
}

// Changes only the wanted stance; UpdateStance brings the height there over the next frames.
// Returns false and leaves the stance alone when there is no headroom, and true when the stance
// already matches.
bool PlayerMotor::SetStance(Stance wanted) {
    if (wanted == stance) return true;
    const float height = wanted == Stance::Standing ? standingHeight
                         : wanted == Stance::Crouching ? crouchHeight
                                                       : proneHeight;
    if (!HasRoomFor(height)) return false;
    stance = wanted;
    return true;
}

void PlayerMotor::Teleport(glm::vec3 position, float yaw) {
    transform().SetPosition(position);
    transform().SetRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f)));
    velocity = glm::vec3(0.0f);
    // A climb left running would pull the body back toward the old ledge on the next step.
    climbing = false;
    // Hands the new position to physics at once, so queries made later in this frame do not use
    // the old one.
    platform::Physics::SyncTransforms();
}

void PlayerMotor::MarkDrop() { dropTime = platform::Time::time(); }

void PlayerMotor::EnterClimbZone(EdgeClimbZone& zone) {
    // Each zone is listed once at most, however often it is reported, so a single exit removes it.
    for (const auto& z : zones_)
        if (z.get() == &zone) return;
    zones_.emplace_back(&zone);
}

void PlayerMotor::ExitClimbZone(EdgeClimbZone& zone) {
    // References to zones that no longer exist are swept out along the way.
    std::erase_if(zones_, [&](const platform::Ref<EdgeClimbZone>& z) { return !z || z.get() == &zone; });
}

void PlayerMotor::OnUpdate() {
    // Planting freezes the whole motor, gravity and lean included; the velocity is kept and
    // applies again afterwards.
    if (planting) return;
    const float dt = platform::Time::deltaTime();
    if (dt <= 0.0f) return;
    Step(dt);
}

void PlayerMotor::UpdateStance(float dt) {
    platform::CharacterBody* body = capsule.get();
    const float target = TargetHeight();
    if (std::abs(target - height_) < 1e-4f) return;
    // Moves toward the target by at most `stanceSpeed * dt` and never past it: at speed 4 and a dt
    // of 0.02 the height changes by 0.08 a frame.
    float next = target < height_ ? std::max(target, height_ - stanceSpeed * dt) : std::min(target, height_ + stanceSpeed * dt);
    // Growing stops where the ceiling is (something may have moved in overhead).
    if (next > height_ && !HasRoomFor(next)) return;
    height_ = next;
    if (body) {
        // The centre sits at half the height, which keeps the capsule's bottom at the object's
        // origin while the top moves. A height of 1.8 puts it at 0.9, a height of 1.0 at 0.5.
        body->center = {0.0f, height_ * 0.5f, 0.0f};
        body->SetHeight(height_);
    }
}

void PlayerMotor::UpdateLean(float dt, const PlayerInput* input) {
    leanTarget_ = 0.0f;
    if (input && !sprintActive && grounded) {
        // Holding both sides cancels out to 0. Sprinting or leaving the ground skips this, so the
        // lean eases back to the middle.
        if (input->Held(InputState::kLeanLeft)) leanTarget_ -= 1.0f;
        if (input->Held(InputState::kLeanRight)) leanTarget_ += 1.0f;
    }
    const float step = leanSpeed * dt;
    // Clamping the target to one step either side of the present lean moves it there at a fixed
    // rate: from 0 toward 1 with a step of 0.1 gives 0.1.
    leanAmt = std::clamp(leanTarget_, leanAmt - step, leanAmt + step);
    if (platform::Object* point = leanPos.get())
        point->transform().SetLocalPosition({leanAmt * leanDistance, EyeHeight(), 0.0f});
}

bool PlayerMotor::TryClimb() {
    // Must run first, because the loop below dereferences the zones without a check.
    std::erase_if(zones_, [](const platform::Ref<EdgeClimbZone>& z) { return !z || !z->isActiveAndEnabled(); });
    const glm::vec3 feet = transform().position();
    for (const auto& zone : zones_) {
        const float top = zone->LedgeHeight();
        const float rise = top - feet.y;
        // A ledge less than 0.2 above the feet counts as already reached. Unsuitable zones are
        // passed over, and the first suitable one in the order of entry is taken.
        if (rise < 0.2f || rise > zone->maxClimb) continue;
        glm::vec3 forward = transform().forward();
        forward.y = 0.0f;
        forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : glm::vec3(0.0f, 0.0f, 1.0f);
        climbFrom_ = feet;
        // With the feet at 0, the ledge at 1.5 and a reach of 0.8, the climb ends at height 1.55,
        // 0.8 ahead; the extra 0.05 keeps the feet clear of the surface.
        climbTo_ = glm::vec3(feet.x, top + 0.05f, feet.z) + forward * zone->forwardReach;
        climbT_ = 0.0f;
        climbing = true;
        // Drops the speed of the jump or run, so the player comes out of the climb at rest.
        velocity = glm::vec3(0.0f);
        return true;
    }
    return false;
}

void PlayerMotor::ClimbStep(float dt) {
    // Progress runs from 0 to 1 over `climbTime`; the lower bound of 0.05 avoids a division by
    // zero.
    climbT_ = std::min(climbT_ + dt / std::max(climbTime, 0.05f), 1.0f);
    // Up first, then over: the body rises to the ledge height in the first two thirds.
    const float up = std::min(climbT_ / 0.66f, 1.0f);
    // The forward part begins halfway, before the rise is complete. At progress 0.6 the body is
    // about 91% up and 20% over; at 0.75 it is fully up and half over.
    const float over = std::clamp((climbT_ - 0.5f) / 0.5f, 0.0f, 1.0f);
    const glm::vec3 wanted(climbFrom_.x + (climbTo_.x - climbFrom_.x) * over, climbFrom_.y + (climbTo_.y - climbFrom_.y) * up,
                           climbFrom_.z + (climbTo_.z - climbFrom_.z) * over);
    const glm::vec3 now = transform().position();
    if (platform::CharacterBody* body = capsule.get(); body && body->isActiveAndEnabled()) {
        // Rising goes straight through the lip (the zone vouches for the room); going over slides.
        transform().SetPosition({now.x, wanted.y, now.z});
        // Move has to start from the raised position, so physics must learn of it first.
        platform::Physics::SyncTransforms();
        // The displacement is measured from where the body really is, so ground lost to an
        // obstacle is asked for again on the next step.
        body->Move({wanted.x - now.x, 0.0f, wanted.z - now.z});
    } else {
        transform().SetPosition(wanted);
    }
    if (climbT_ >= 1.0f) {
        climbing = false;
        // The next frame then starts as standing on the ground, with full acceleration, and does
        // not record a landing.
        grounded = true;
    }
}

void PlayerMotor::Step(float dt) {
    const PlayerInput* input = GetComponent<PlayerInput>();
    if (climbing) {
        ClimbStep(dt);
        return;
    }
    const glm::vec2 move = input ? input->Move() : glm::vec2(0.0f);

    // Stance: C toggles crouch, Z toggles prone; a jump from either stands up first.
    if (input && input->Pressed(InputState::kCrouch))
        SetStance(stance == Stance::Crouching ? Stance::Standing : Stance::Crouching);
    if (input && input->Pressed(InputState::kProne)) SetStance(stance == Stance::Prone ? Stance::Standing : Stance::Prone);
    const bool jumpPressed = input && input->Pressed(InputState::kJump);
    // One press rises by one stance: prone to crouching, crouching to standing. Without headroom
    // the stance stays, and the jump test further down then does not lift off.
    if (jumpPressed && stance != Stance::Standing) SetStance(stance == Stance::Prone ? Stance::Crouching : Stance::Standing);
    // A successful climb ends this step at once; ClimbStep takes over from the next frame.
    if ((jumpPressed || (!grounded && move.y > 0.5f)) && TryClimb()) return;

    sprintActive = input && input->Held(InputState::kSprint) && stance == Stance::Standing && move.y > 0.1f && !zoomed;
    if (sprintActive && stance != Stance::Standing) sprintActive = false;
    float pace = runSpeed;
    if (stance == Stance::Crouching) pace = crouchSpeed;
    else if (stance == Stance::Prone) pace = proneSpeed;
    else if (sprintActive) pace = sprintSpeed;
    else if (zoomed) pace = walkSpeed;

    glm::vec3 forward = transform().forward(), right = transform().right();
    // Flattened and normalized again, so a tilted body walks as fast as an upright one.
    forward.y = right.y = 0.0f;
    if (glm::length(forward) > 1e-4f) forward = glm::normalize(forward);
    if (glm::length(right) > 1e-4f) right = glm::normalize(right);
    const glm::vec3 wanted = (right * move.x + forward * move.y) * pace;
    // The largest change of horizontal velocity this frame. With an acceleration of 40 and a dt of
    // 0.02 it is 0.8, so reaching 6 from rest takes eight frames.
    const float accel = acceleration * (grounded ? 1.0f : airControl) * dt;
    glm::vec2 horizontal(velocity.x, velocity.z);
    const glm::vec2 delta = glm::vec2(wanted.x, wanted.z) - horizontal;
    const float deltaLength = glm::length(delta);
    horizontal += deltaLength > accel ? delta * (accel / deltaLength) : delta;
    velocity.x = horizontal.x;
    // The second component of the 2D vector holds world z.
    velocity.z = horizontal.y;

    if (grounded && jumpPressed && stance == Stance::Standing) velocity.y = jumpSpeed;
    // Applied on the ground too, so the move below keeps pushing the body down against it.
    velocity.y -= gravity * dt;
    // With nothing at all below (the level's ground not switched on yet) the body waits where it
    // was put instead of falling out of the world.
    if (!grounded && velocity.y < 0.0f && !GroundBelow()) velocity.y = 0.0f;

    // Comes before the move, so the body travels with this frame's height.
    UpdateStance(dt);
    const bool wasGrounded = grounded;
    // Taken before the move, because on the ground the vertical speed is cut back to -1 and the
    // speed of impact would be lost.
    const float fallSpeed = -velocity.y;
    if (platform::CharacterBody* body = capsule.get(); body && body->isActiveAndEnabled()) {
        const platform::CharacterMoveResult result = body->Move(velocity * dt);
        grounded = result.grounded;
        // A bumped ceiling ends the rise, so the fall starts right away instead of the body
        // hanging there.
        if (result.hitAbove && velocity.y > 0.0f) velocity.y = 0.0f;
    } else {
        transform().SetPosition(transform().position() + velocity * dt);
        // Without an active body nothing reports contact, so the player counts as airborne.
        grounded = false;
    }
    if (grounded) {
        // Only a change from air to ground above speed 1 is a landing: a fall at 6 stores 6 in
        // `landSpeed`, while small steps leave the old values.
        if (!wasGrounded && fallSpeed > 1.0f) {
            landTime = platform::Time::time();
            landSpeed = fallSpeed;
        }
        velocity.y = std::max(velocity.y, -1.0f);  // keeps it pressed to slopes without building speed
    }
    // Last, so the lean point uses the eye height and ground contact of this very frame.
    UpdateLean(dt, input);
}
