#pragma once
// Position, rotation and scale of a scene object relative to its parent. Y is up, +Z is forward and
// +X is right; a positive yaw turns forward toward right. Angles in degrees, rotations as quaternions.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <string_view>

namespace platform {

class Object;

enum class Space { Self, World };

class Transform {
public:
    explicit Transform(Object& owner);

    Object& object() const { return *owner_; }

    glm::vec3 localPosition() const { return localPosition_; }
    glm::quat localRotation() const { return localRotation_; }
    glm::vec3 localScale() const { return localScale_; }
    // Setting the value a transform already has is no change: nothing below it goes stale, so a
    // system that writes every frame (navigation agents standing still) costs its readers nothing.
    void SetLocalPosition(glm::vec3 p) {
        if (p == localPosition_) return;
        localPosition_ = p;
        MarkWorldDirty();
    }
    void SetLocalRotation(glm::quat q) {
        if (q == localRotation_) return; // the stored value read back, which may not renormalise exactly
        q = glm::normalize(q);
        if (q == localRotation_) return;
        localRotation_ = q;
        MarkWorldDirty();
    }
    void SetLocalScale(glm::vec3 s) {
        if (s == localScale_) return;
        localScale_ = s;
        MarkWorldDirty();
    }

    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    void SetPosition(glm::vec3 p);
    void SetRotation(glm::quat q);

    // Euler angles in degrees, applied Z, then X, then Y (roll, pitch, yaw); read back in [0, 360).
    glm::vec3 eulerAngles() const;
    glm::vec3 localEulerAngles() const;
    void SetEulerAngles(glm::vec3 degrees);
    void SetLocalEulerAngles(glm::vec3 degrees);

    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;

    // Turns +Z toward the target point; `worldUp` fixes the roll.
    void LookAt(glm::vec3 target, glm::vec3 worldUp = {0, 1, 0});
    // Rotates by Euler degrees about the object's own axes (Space::Self) or the world's.
    void Rotate(glm::vec3 eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(glm::vec3 axis, float degrees, Space relativeTo = Space::Self);
    void Translate(glm::vec3 delta, Space relativeTo = Space::Self);

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(glm::vec3 p) const;
    glm::vec3 InverseTransformPoint(glm::vec3 p) const;
    glm::vec3 TransformDirection(glm::vec3 d) const;
    glm::vec3 InverseTransformDirection(glm::vec3 d) const;

    // Hierarchy, forwarded to the object.
    Transform* parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    // "a/b/c" below this transform, inactive children included; nullptr if absent.
    Transform* Find(std::string_view path) const;

    // Differs from any earlier value read from this transform whenever its world pose may have
    // changed since: its own change, an ancestor's, or a new parent.
    std::uint64_t worldVersion() const;

    static glm::quat EulerToQuat(glm::vec3 degrees);
    static glm::vec3 QuatToEuler(glm::quat q);

private:
    friend class Object;
    friend class ObjectCloner;
    friend class Scene;

    // The world values are cached: deep hierarchies (a soldier's bones) are read far more often
    // than they move. A dirty transform's descendants are all dirty too, so marking stops at the
    // first one already marked.
    void MarkWorldDirty();
    // Called whenever the owner is attached under another parent (or none).
    void ParentChanged() { MarkWorldDirty(); }
    void UpdateWorld() const;

    Object* owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};

    mutable glm::mat4 worldMatrix_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 worldScale_{1.0f};
    mutable bool worldDirty_ = true;
    mutable std::uint64_t worldVersion_;
};

} // namespace platform
