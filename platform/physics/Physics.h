#pragma once
// Scene queries and settings of the physics world, for game code. Queries see the colliders as of
// the last physics step (or SyncTransforms) plus every Move of a CharacterBody since.
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/RaycastHit.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class Collider;
class PhysicsWorld;

class Physics {
public:
    // Triggers are skipped unless asked; the default mask leaves out kQueryIgnoredLayer.
    // direction need not be unit length; maxDistance in world units.
    static bool Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit,
                        float maxDistance = kMaxQueryDistance, std::uint32_t layerMask = kDefaultQueryMask,
                        TriggerQuery triggers = TriggerQuery::Ignore);
    static bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance = kMaxQueryDistance,
                        std::uint32_t layerMask = kDefaultQueryMask, TriggerQuery triggers = TriggerQuery::Ignore);
    // Every collider along the ray, nearest first (ties by id). `hits` is cleared; a vector that
    // has held this many hits before allocates nothing.
    static std::size_t RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                  std::uint32_t layerMask, std::vector<RaycastHit>& hits,
                                  TriggerQuery triggers = TriggerQuery::Ignore);
    static bool Linecast(glm::vec3 from, glm::vec3 to, RaycastHit* hit = nullptr,
                         std::uint32_t layerMask = kDefaultQueryMask, TriggerQuery triggers = TriggerQuery::Ignore);
    static std::size_t OverlapSphere(glm::vec3 center, float radius, std::uint32_t layerMask,
                                     std::vector<Collider*>& out, TriggerQuery triggers = TriggerQuery::Ignore);

    // No contacts or trigger events between the two until undone; kept while both exist, also
    // across disabling. Colliders never enabled yet cannot be paired (nothing happens).
    static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider& a, const Collider& b);

    static void SetGravity(glm::vec3 gravity);  // m/s^2
    static glm::vec3 gravity();
    // Moves colliders whose transforms changed, so that queries see them before the next step.
    static void SyncTransforms();
    static PhysicsWorld& world();
};

} // namespace platform
