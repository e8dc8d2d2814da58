/*
 * Keeps local position, rotation and scale as the truth and derives world values from them on
 * demand. A local change marks the transform and everything below it stale; the next world read
 * rebuilds the cache, ancestors first. World-space setters convert their input into the parent's
 * space and go through the local setters, so the marking happens in one place. Hierarchy calls are
 * passed to the owning object.
 */
#include "platform/scene/Transform.h"

#include "platform/scene/Object.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include <cmath>

namespace platform {
namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// fmod keeps the sign, so -90 stays -90 and becomes 270 here. Results within 1e-4 of a full turn
// snap to 0, so that a tiny negative rounding error does not read back as almost 360.
float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f - 1e-4f) r = 0.0f;
    return r;
}
} // namespace

glm::quat Transform::EulerToQuat(glm::vec3 d) {
    const glm::quat qx = glm::angleAxis(d.x * kDegToRad, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(d.y * kDegToRad, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(d.z * kDegToRad, glm::vec3(0, 0, 1));
    // Products apply from right to left: roll about Z first, then pitch about X, then yaw about Y.
    // QuatToEuler depends on this order.
    return qy * qx * qz;
}

glm::vec3 Transform::QuatToEuler(glm::quat q) {
    // Inverse of qy * qx * qz: read pitch from the rotated forward's height, then yaw and roll.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[2] is the rotated +Z column. Positive pitch looks down, hence the minus sign.
    const float sx = -m[2][1];
    float x, y, z;
    if (std::fabs(sx) < 0.99999f) {
        x = std::asin(std::fmax(-1.0f, std::fmin(1.0f, sx)));
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Beyond about 89.7 degrees of pitch, yaw and roll turn about nearly the same axis and
        // cannot be told apart. Roll is set to zero and yaw takes the whole turn, read from the
        // rotated +X column.
        x = sx > 0 ? 1.5707963f : -1.5707963f;
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Wrap360(x / kDegToRad), Wrap360(y / kDegToRad), Wrap360(z / kDegToRad)};
}

Transform* Transform::parent() const {
    Object* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

namespace {
// One counter for every transform, so a version is never handed out twice.
std::uint64_t gWorldStamp = 0;
} // namespace

Transform::Transform(Object& owner) : owner_(&owner), worldVersion_(++gWorldStamp) {}

// A new version is handed out only when a clean transform turns stale; further changes before the
// next refresh share it.
void Transform::MarkWorldDirty() {
    if (worldDirty_) return;
    worldDirty_ = true;
    worldVersion_ = ++gWorldStamp;
    const int n = owner_->childCount();
    for (int i = 0; i < n; ++i) owner_->GetChild(i)->transform().MarkWorldDirty();
}

void Transform::UpdateWorld() const {
    if (!worldDirty_) return;
    // Translation, rotation and scale straight into one matrix: rotation columns times the scale.
    const glm::mat3 r = glm::mat3_cast(localRotation_);
    glm::mat4 local(glm::vec4(r[0] * localScale_.x, 0.0f), glm::vec4(r[1] * localScale_.y, 0.0f),
                    glm::vec4(r[2] * localScale_.z, 0.0f), glm::vec4(localPosition_, 1.0f));
    if (const Transform* p = parent()) {
        // Refreshing the parent first gives current inputs and also keeps the rule MarkWorldDirty
        // relies on: no clean transform sits below a stale one.
        p->UpdateWorld();
        worldMatrix_ = p->worldMatrix_ * local;
        worldRotation_ = p->worldRotation_ * localRotation_;
        // Scales multiply per axis without regard to rotation, so under unevenly scaled, turned
        // parents this can differ from the scale within the matrix.
        worldScale_ = p->worldScale_ * localScale_;
    } else {
        worldMatrix_ = local;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    worldDirty_ = false;
}

std::uint64_t Transform::worldVersion() const {
    // Reading brings the cache up to date, so the next change of this transform or an ancestor
    // finds it clean and hands out a new version.
    UpdateWorld();
    return worldVersion_;
}

glm::mat4 Transform::localToWorldMatrix() const {
    UpdateWorld();
    return worldMatrix_;
}

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const {
    // A root's world position is its local one, so this path leaves a stale cache stale.
    if (!parent()) return localPosition_;
    UpdateWorld();
    return glm::vec3(worldMatrix_[3]);
}

glm::quat Transform::rotation() const {
    UpdateWorld();
    return worldRotation_;
}

glm::vec3 Transform::lossyScale() const {
    UpdateWorld();
    return worldScale_;
}

void Transform::SetPosition(glm::vec3 p) {
    const Transform* par = parent();
    SetLocalPosition(par ? par->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(glm::quat q) {
    const Transform* par = parent();
    // World rotation is parent times local, so the local part is the parent's inverse times the
    // wanted rotation.
    SetLocalRotation(par ? glm::inverse(par->rotation()) * q : q);
}

glm::vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }
glm::vec3 Transform::localEulerAngles() const { return QuatToEuler(localRotation_); }
void Transform::SetEulerAngles(glm::vec3 degrees) { SetRotation(EulerToQuat(degrees)); }
void Transform::SetLocalEulerAngles(glm::vec3 degrees) { SetLocalRotation(EulerToQuat(degrees)); }

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

void Transform::LookAt(glm::vec3 target, glm::vec3 worldUp) {
    glm::vec3 dir = target - position();
    // A target at the transform's own position gives no direction, so the rotation stays as it is.
    if (glm::dot(dir, dir) < 1e-12f) return;
    dir = glm::normalize(dir);
    glm::vec3 up = worldUp;
    // Looking straight up or down with the default worldUp leaves nothing to fix the roll, so +Z
    // takes over as the up hint.
    if (std::fabs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
    SetRotation(glm::quatLookAtLH(dir, up));
}

void Transform::Rotate(glm::vec3 eulerDegrees, Space relativeTo) {
    const glm::quat delta = EulerToQuat(eulerDegrees);
    // Multiplying on the right turns about the object's own axes; on the left, as below, about the
    // world's.
    if (relativeTo == Space::Self) SetLocalRotation(localRotation_ * delta);
    else SetRotation(delta * rotation());
}

void Transform::Rotate(glm::vec3 axis, float degrees, Space relativeTo) {
    if (glm::dot(axis, axis) < 1e-12f) return;
    const glm::quat delta = glm::angleAxis(degrees * kDegToRad, glm::normalize(axis));
    if (relativeTo == Space::Self) SetLocalRotation(localRotation_ * delta);
    else SetRotation(delta * rotation());
}

void Transform::Translate(glm::vec3 delta, Space relativeTo) {
    // A Self delta is turned but not scaled: facing +X, (0, 0, 2) moves two world units along +X
    // whatever the scale.
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

glm::vec3 Transform::TransformPoint(glm::vec3 p) const { return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f)); }
glm::vec3 Transform::InverseTransformPoint(glm::vec3 p) const { return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.0f)); }
glm::vec3 Transform::TransformDirection(glm::vec3 d) const { return rotation() * d; }
glm::vec3 Transform::InverseTransformDirection(glm::vec3 d) const { return glm::inverse(rotation()) * d; }

void Transform::SetParent(Transform* p, bool worldPositionStays) {
    owner_->SetParent(p ? &p->object() : nullptr, worldPositionStays);
}
int Transform::childCount() const { return owner_->childCount(); }
Transform* Transform::GetChild(int index) const {
    Object* c = owner_->GetChild(index);
    return c ? &c->transform() : nullptr;
}
Transform* Transform::Find(std::string_view path) const {
    Object* c = owner_->FindChild(path);
    return c ? &c->transform() : nullptr;
}

} // namespace platform
