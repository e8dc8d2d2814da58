/*
 * Sweeps the capsule through the physics world and writes the swept position back to the
 * transform. Move first pushes outside transform changes into the body, then sweeps, then marks
 * the result as already synced; this order keeps body and transform in agreement.
 */
#include "platform/physics/CharacterBody.h"

#include "platform/physics/internal/PhysicsSystem.h"
#include "platform/scene/Describe.h"

namespace platform {

BL_DEFINE_COMPONENT(CharacterBody, CapsuleCollider)
void CharacterBody::Describe(Describer<CharacterBody>& d) {
    d.Field("stepOffset", &CharacterBody::stepOffset);
    d.Field("slopeLimit", &CharacterBody::slopeLimit);
    d.Field("skinWidth", &CharacterBody::skinWidth);
    d.Field("collisionMask", &CharacterBody::collisionMask);
}

BodyType CharacterBody::DesiredBodyType(float&) const { return BodyType::Kinematic; }

CharacterMoveResult CharacterBody::Move(glm::vec3 displacement) {
    if (!id_.IsValid() || !isActiveAndEnabled()) return {};
    // A transform set by game code since the last move is a teleport, not a sweep.
    SyncPose(true);
    CharacterMoveSettings settings;
    settings.stepOffset = stepOffset;
    settings.slopeLimit = slopeLimit;
    settings.skinWidth = skinWidth;
    settings.mask = static_cast<std::uint32_t>(collisionMask);
    last_ = PhysicsSystem::Get().world().MoveCharacter(id_, displacement, settings);
    transform().SetPosition(last_.position);
    // Recording the version after SetPosition keeps the next SyncPose from treating this move as a
    // teleport.
    syncedKey_ = transform().worldVersion();
    return last_;
}

void CharacterBody::SetHeight(float newHeight) {
    // Without a body Refresh does nothing; the new height is then read when the body is created.
    height = newHeight;
    Refresh();
}

} // namespace platform
