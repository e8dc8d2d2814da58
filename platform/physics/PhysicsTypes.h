#pragma once
// Value types shared by the physics world and its users. No physics-library type appears here.

#include <compare>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace platform {

// Generational handle of a collider: reads as dead once the collider is destroyed, even when its
// slot is reused. generation 0 is never handed out, so a default ColliderId is always invalid.
struct ColliderId {
    uint32_t index = 0;
    uint32_t generation = 0;

    bool IsValid() const { return generation != 0; }
    auto operator<=>(const ColliderId&) const = default;
};

// Layers 0..31; a mask is an integer with bit i set for layer i (1059841 = layers 0, 10, 11, 13, 20).
inline constexpr int kPhysicsLayerCount = 32;
inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
// Layer whose colliders the default query mask skips (markers, sensors, helper volumes).
inline constexpr int kQueryIgnoredLayer = 2;
inline constexpr uint32_t kDefaultQueryMask = ~(1u << kQueryIgnoredLayer);
// The fixed physics step, seconds of scaled time.
inline constexpr float kPhysicsFixedStep = 0.02f;
// Queries are clamped to this length (world units); an infinite ray is cast this far.
inline constexpr float kMaxQueryDistance = 100000.0f;

enum class ColliderShape { Box, Sphere, Capsule, TriangleMesh };

// Static: never moves by simulation (may be teleported). Kinematic: moved by its owner, pushes
// dynamic bodies. Dynamic: moved by the simulation (gravity, forces, contacts).
enum class BodyType { Static, Kinematic, Dynamic };

enum class ForceMode {
    Force,           // newtons, applied over the next step (continuous push)
    Impulse,         // newton-seconds, applied at once
    Acceleration,    // m/s^2 over the next step, ignores mass
    VelocityChange,  // m/s at once, ignores mass
};

enum class TriggerQuery { Ignore, Collide };

// Triangle soup for static level geometry. Indices come in threes; any winding (both faces are solid
// for ray casts). Shared so that many colliders can use one mesh.
struct TriangleMeshData {
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> indices;
};

struct ColliderDesc {
    ColliderShape shape = ColliderShape::Box;
    glm::vec3 halfExtents{0.5f};  // box, world units, each > 0
    float radius = 0.5f;          // sphere and capsule, > 0
    float height = 2.0f;          // capsule: total height including both caps, along local Y
    std::shared_ptr<const TriangleMeshData> mesh;  // triangle mesh only (static bodies)
    glm::vec3 center{0.0f};       // shape offset in the body's local frame
    glm::vec3 position{0.0f};     // body origin, world
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    int layer = 0;                // 0..31
    bool isTrigger = false;
    bool enabled = true;
    BodyType body = BodyType::Static;
    float mass = 1.0f;            // kg, dynamic bodies only, > 0
    bool useGravity = true;
    uint64_t userData = 0;        // owner's tag, handed back in hits and events
    // Colliders sharing a nonzero group never touch or block each other (the parts of one body).
    uint64_t group = 0;
    // Found by every query (rays, overlaps, character sweeps) but left out of the simulation: no
    // contacts, no trigger events, never moved by it. For many small shapes that follow an
    // animation and only answer shots (a character's hit boxes), whose pair search would
    // otherwise cost more than the rest of the step.
    bool queryOnly = false;
};

struct RayHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // unit surface normal at the hit, facing the ray
    float distance = 0.0f;   // from the ray origin, world units
    ColliderId collider;
    uint64_t userData = 0;
};

enum class PhysicsEventType { TriggerEnter, TriggerExit, ContactBegin, ContactEnd };

// For trigger events `a` is the trigger (the lower id when both are triggers) and `b` the other.
// userData is copied when the event is raised, so it names the owner even after `a` or `b` died.
// point/normal: deepest contact point and the normal pointing from b towards a (ContactBegin only).
struct PhysicsEvent {
    PhysicsEventType type = PhysicsEventType::TriggerEnter;
    ColliderId a;
    ColliderId b;
    uint64_t userA = 0;
    uint64_t userB = 0;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
};

struct BodyPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct CharacterMoveSettings {
    float stepOffset = 0.3f;   // tallest ledge walked up without jumping, world units, >= 0
    float slopeLimit = 45.0f;  // steepest walkable slope, degrees in (0, 90)
    float skinWidth = 0.02f;   // gap kept to surfaces, world units, > 0
    uint32_t mask = kAllLayers;  // layers that block the character
};

struct CharacterMoveResult {
    glm::vec3 position{0.0f};  // body origin after the move
    bool grounded = false;     // standing on a walkable surface
    bool hitSides = false;     // touched a wall or steep slope
    bool hitAbove = false;     // touched a ceiling
    glm::vec3 groundNormal{0.0f, 1.0f, 0.0f};
    ColliderId ground;         // what it stands on, when grounded
};

}  // namespace platform
