/*
 * Keeps one physics body per collider in step with its component. OnEnable creates the body the
 * first time and re-enables it later; OnDisable only switches it off, so id_ lasts until
 * OnDestroy. The synced fields hold what the world was last given, and SyncPose compares against
 * them to send only changes. BuildDesc gathers shape, pose and body type into one description,
 * which creation and resizing share.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Log.h"
#include "platform/physics/CharacterBody.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/internal/PhysicsSystem.h"
#include "platform/scene/Describe.h"

#include <algorithm>
#include <cmath>

namespace platform {

BL_DEFINE_COMPONENT(Collider, Component)
void Collider::Describe(Describer<Collider>& d) {
    d.Field("isTrigger", &Collider::isTrigger);
    d.Field("center", &Collider::center);
    d.Field("queryOnly", &Collider::queryOnly);
}

namespace {

// The tolerance keeps float noise from rebuilding a shape: 1.000004 against 1 counts as equal,
// 1.001 does not.
bool SameScale(glm::vec3 a, glm::vec3 b) {
    const glm::vec3 d = glm::abs(a - b);
    return d.x < 1e-5f && d.y < 1e-5f && d.z < 1e-5f;
}

} // namespace

// The body id, tracking index and pending ignore pairs stay at their defaults; with a copied id
// both destructors would destroy the same body.
Collider::Collider(const Collider& other)
    : Component(other), isTrigger(other.isTrigger), center(other.center), queryOnly(other.queryOnly) {}

Collider::~Collider() {
    // Normally gone in OnDestroy; this covers components dropped without their steps.
    PhysicsSystem& sys = PhysicsSystem::Get();
    if (trackIndex_ >= 0) sys.Untrack(*this);
    if (id_.IsValid()) sys.world().DestroyCollider(id_);
}

Rigidbody* Collider::attachedRigidbody() const { return GetComponent<Rigidbody>(); }

BodyType Collider::DesiredBodyType(float& mass) const {
    const Rigidbody* rb = attachedRigidbody();
    // Parts below a moving body (hit boxes on a character's bones) move with it.
    if (!rb) return BodyGroup() != 0 ? BodyType::Kinematic : BodyType::Static;
    // One body per object: further colliders ride along with it.
    if (object().GetComponent<Collider>() != this) return BodyType::Kinematic;
    // Zero, negative, NaN and infinite masses become 1. The earlier returns leave mass as the
    // caller set it, which is why callers start it at 1.
    mass = rb->mass > 0 && std::isfinite(rb->mass) ? rb->mass : 1.0f;
    return rb->isKinematic ? BodyType::Kinematic : BodyType::Dynamic;
}

bool Collider::BuildDesc(ColliderDesc& desc) const {
    const Transform& t = transform();
    const glm::vec3 scale = glm::abs(t.lossyScale());
    if (!Shape(scale, desc)) return false;
    // Uses the signed scale, unlike Shape, so a mirrored object mirrors its offset: centre x 1 at
    // scale x -2 gives -2.
    desc.center = center * t.lossyScale();
    desc.position = t.position();
    desc.rotation = t.rotation();
    desc.layer = std::clamp(object().layer, 0, kPhysicsLayerCount - 1);
    desc.isTrigger = isTrigger;
    desc.queryOnly = queryOnly;
    float mass = 1.0f;
    desc.body = DesiredBodyType(mass);
    desc.mass = mass;
    const Rigidbody* rb = attachedRigidbody();
    desc.useGravity = rb ? rb->useGravity : true;
    desc.userData = PhysicsSystem::Pack(handle());
    desc.group = BodyGroup();
    return true;
}

std::uint64_t Collider::BodyGroup() const {
    // The walk starts at the object itself and the nearest match wins, so a Rigidbody below a
    // character forms a group of its own.
    for (const Object* o = &object(); o; o = o->parent())
        if (o->GetComponent<Rigidbody>() || o->GetComponent<CharacterBody>()) return PhysicsSystem::Pack(o->handle());
    return 0;
}

void Collider::Create() {
    ColliderDesc desc;
    PhysicsSystem& sys = PhysicsSystem::Get();
    if (BuildDesc(desc)) id_ = sys.world().CreateCollider(desc);
    // Also reached when BuildDesc fails, as id_ is still invalid then. Pending pairs stay stored,
    // and the next OnEnable tries again.
    if (!id_.IsValid()) {
        Log::Warning(object().path() + ": collider shape cannot be built; the collider is left out");
        return;
    }
    syncedKey_ = transform().worldVersion();
    syncedScale_ = transform().lossyScale();
    syncedLayer_ = desc.layer;
    syncedTrigger_ = isTrigger;
    syncedQueryOnly_ = queryOnly;
    if (const Rigidbody* rb = attachedRigidbody(); rb && desc.body == BodyType::Dynamic)
        sys.world().SetDamping(id_, rb->drag, rb->angularDrag);
    // A pair waits on one collider at a time. If A and B both lack bodies and A holds the pair,
    // building A hands it to B, and building B then applies it. Entries whose collider is gone are
    // dropped.
    for (const Ref<Collider>& other : pendingIgnores_) {
        if (Collider* c = other.get()) {
            if (c->id_.IsValid())
                sys.world().IgnoreCollision(id_, c->id_);
            else
                c->pendingIgnores_.push_back(Ref<Collider>(this));  // its turn comes when it is built
        }
    }
    pendingIgnores_.clear();
}

// Group and type depend on the Rigidbody and the parents, which no synced field records, so they
// are sent in full each time.
void Collider::ApplyBodyType() {
    if (!id_.IsValid()) return;
    PhysicsWorld& w = PhysicsSystem::Get().world();
    float mass = 1.0f;
    const BodyType type = DesiredBodyType(mass);
    w.SetGroup(id_, BodyGroup());
    w.SetBodyType(id_, type, mass);
    const Rigidbody* rb = attachedRigidbody();
    w.SetUseGravity(id_, rb ? rb->useGravity : true);
    if (rb) w.SetDamping(id_, rb->drag, rb->angularDrag);
}

void Collider::Refresh() {
    if (!id_.IsValid()) return;
    PhysicsWorld& w = PhysicsSystem::Get().world();
    ColliderDesc desc;
    if (BuildDesc(desc) && w.ResizeCollider(id_, desc)) {
        syncedScale_ = transform().lossyScale();
    } else {
        Log::Warning(object().path() + ": collider shape cannot be built; the old shape stays");
    }
    if (isTrigger != syncedTrigger_) {
        w.SetTrigger(id_, isTrigger);
        syncedTrigger_ = isTrigger;
    }
    if (queryOnly != syncedQueryOnly_) {
        w.SetQueryOnly(id_, queryOnly);
        syncedQueryOnly_ = queryOnly;
    }
    ApplyBodyType();
    SyncPose(true);
}

void Collider::SyncPose(bool teleport) {
    if (!id_.IsValid()) return;
    PhysicsWorld& w = PhysicsSystem::Get().world();
    const Transform& t = transform();
    // Layer and the two flags are compared before the version test, whose early return would skip
    // them when the transform has not moved.
    if (const int layer = std::clamp(object().layer, 0, kPhysicsLayerCount - 1); layer != syncedLayer_) {
        w.SetLayer(id_, layer);
        syncedLayer_ = layer;
    }
    if (isTrigger != syncedTrigger_) {
        w.SetTrigger(id_, isTrigger);
        syncedTrigger_ = isTrigger;
    }
    if (queryOnly != syncedQueryOnly_) {
        w.SetQueryOnly(id_, queryOnly);
        syncedQueryOnly_ = queryOnly;
    }
    const std::uint64_t key = t.worldVersion();
    if (key == syncedKey_) return;
    syncedKey_ = key;
    if (!SameScale(t.lossyScale(), syncedScale_)) {
        ColliderDesc desc;
        if (BuildDesc(desc) && w.ResizeCollider(id_, desc)) syncedScale_ = t.lossyScale();
    }
    const BodyPose pose{t.position(), t.rotation()};
    if (!teleport && !teleportOnSync_ && w.GetBodyType(id_) == BodyType::Kinematic)
        w.MoveKinematic(id_, pose);
    else
        w.SetTransform(id_, pose);
}

void Collider::OnEnable() {
    PhysicsSystem& sys = PhysicsSystem::Get();
    if (!id_.IsValid()) {
        Create();
    } else {
        // Rigidbody, parents or transform may have changed while the collider was disabled and
        // untracked, so type and pose are brought up to date here.
        sys.world().SetEnabled(id_, true);
        ApplyBodyType();
        SyncPose(true);
    }
    if (id_.IsValid()) sys.Track(*this);
}

void Collider::OnDisable() {
    if (!id_.IsValid()) return;
    PhysicsSystem& sys = PhysicsSystem::Get();
    sys.Untrack(*this);
    sys.world().SetEnabled(id_, false);
    sys.DispatchEvents();
}

void Collider::OnDestroy() {
    PhysicsSystem& sys = PhysicsSystem::Get();
    if (trackIndex_ >= 0) sys.Untrack(*this);
    if (!id_.IsValid()) return;
    sys.world().DestroyCollider(id_);
    // Cleared before DispatchEvents so that code run from there finds no body, and so that the
    // destructor does not destroy it a second time.
    id_ = {};
    sys.DispatchEvents();
}

} // namespace platform
