#pragma once
// Base of the collider components. A collider puts its object's shape into the physics world while
// it is enabled and its object active, and follows the object's transform on each physics step.
// With a Rigidbody on the same object the first collider becomes that body (kinematic or dynamic);
// colliders below an object with a Rigidbody or CharacterBody are kinematic parts that follow it;
// all others are static. Trigger and contact callbacks go to every component of both objects.
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <vector>

namespace platform {

class PhysicsSystem;
class Rigidbody;

class Collider : public Component {
    BL_COMPONENT(Collider)
public:
    bool isTrigger = false;
    glm::vec3 center{0.0f};  // shape centre in the object's local space
    // Seen by rays, overlap queries and character sweeps only; never touches or triggers anything
    // in the simulation (a character's hit boxes).
    bool queryOnly = false;

    Collider() = default;
    // A copy has the same settings and a body of its own.
    Collider(const Collider& other);
    ~Collider() override;

    // The world's id of this collider; invalid until first enabled or when its shape is bad.
    ColliderId id() const { return id_; }
    // The Rigidbody on the same object, if any.
    Rigidbody* attachedRigidbody() const;
    // Applies changed shape fields (sizes, center, isTrigger) now rather than on the next step.
    void Refresh();
    // The body this collider belongs to: the nearest object, itself or above, with a Rigidbody or a
    // CharacterBody. Colliders of one body never touch each other (0: none, stands alone).
    std::uint64_t BodyGroup() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // The shape for the object's scale (absolute values), in world units; false if unusable.
    virtual bool Shape(glm::vec3 scale, ColliderDesc& desc) const = 0;
    // Static, or what the object's Rigidbody makes of it.
    virtual BodyType DesiredBodyType(float& mass) const;
    // Brings the world's body up to date with the transform if it moved since the last sync.
    void SyncPose(bool teleport);

private:
    friend class Physics;
    friend class PhysicsSystem;
    friend class Rigidbody;
    friend class CharacterBody;

    void Create();
    void ApplyBodyType();
    bool BuildDesc(ColliderDesc& desc) const;

    ColliderId id_;
    std::uint64_t syncedKey_ = 0;
    glm::vec3 syncedScale_{1.0f};
    int syncedLayer_ = 0;
    bool syncedTrigger_ = false;
    bool syncedQueryOnly_ = false;
    int trackIndex_ = -1;
    // A moved transform is a teleport even for a kinematic body (characters are moved by sweeps;
    // any other change of their transform is a jump, which must not shove what stands there).
    bool teleportOnSync_ = false;
    // Ignore pairs asked for before this collider had a body; applied when it gets one.
    std::vector<Ref<Collider>> pendingIgnores_;
};

} // namespace platform
