/*
 * Turns one explosion into pushes and damage. Colliders within the sphere are sorted nearest first
 * and walked once; DamageKey maps a collider to the object to be hurt, and the lists of handled
 * keys and bodies keep a second part from counting again. A line test decides on cover, and what
 * passes it goes to ShotDelivery as a ShotInfo marked as an explosion.
 */
#include "kit/weapons/Blast.h"

#include "kit/characters/HealthComponent.h"
#include "kit/player/PlayerAvatar.h"
#include "kit/weapons/ShotDelivery.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <vector>

namespace {

// What one blast damages once: the character (its health or the player), else the receiver itself.
platform::Object* DamageKey(platform::Object& o) {
    for (platform::Object* p = &o; p; p = p->parent())
        if (p->GetComponent<HealthComponent>() || p->GetComponent<PlayerAvatar>()) return p;
    return ShotDelivery::Receiver(o);
}

}  // namespace

Blast::Result Blast::Apply(glm::vec3 centre, float radius, float damage, platform::Ref<platform::Object> attacker,
                           bool fromPlayer, float force) {
    Result result;
    if (radius <= 0.0f) return result;
    // The lists are this call's own: damage it deals may set off another blast (a handler's chain
    // explosion) before it is done, and blasts are too rare for their allocations to matter.
    std::vector<platform::Collider*> inReach;
    std::vector<platform::Object*> done;
    std::vector<platform::Rigidbody*> pushed;
    platform::Physics::OverlapSphere(centre, radius, platform::kDefaultQueryMask, inReach);
    // The sight line starts a quarter metre up, so a blast lying on the floor is not cut off by
    // the floor itself.
    const glm::vec3 from = centre + glm::vec3(0.0f, 0.25f, 0.0f);
    // Nearest first, so a character is judged by its part closest to the blast.
    std::sort(inReach.begin(), inReach.end(), [&](platform::Collider* a, platform::Collider* b) {
        return glm::distance(a->transform().TransformPoint(a->center), centre) <
               glm::distance(b->transform().TransformPoint(b->center), centre);
    });
    // Delivering damage can run handlers that destroy objects further down the list, so the walk
    // holds Refs and skips those that have gone.
    std::vector<platform::Ref<platform::Collider>> refs(inReach.begin(), inReach.end());
    for (const platform::Ref<platform::Collider>& ref : refs) {
        platform::Collider* c = ref.get();
        if (!c) continue;
        platform::Object& o = c->object();
        const glm::vec3 point = c->transform().TransformPoint(c->center);
        const float distance = glm::distance(point, centre);
        platform::Object* key = DamageKey(o);
        platform::Rigidbody* body = c->attachedRigidbody();
        if (!key && !body) continue;
        if (key && std::find(done.begin(), done.end(), key) != done.end()) continue;
        platform::RaycastHit block;
        const bool blocked = platform::Physics::Linecast(from, point, &block) && block.object() &&
                             !ShotDelivery::IsWithin(block.object(), key ? key : &o);
        if (blocked) {
            // The nearest part speaks for the whole character: once it is found behind cover,
            // farther parts are passed over too and do not push their bodies.
            if (key) {
                ++result.shielded;
                done.push_back(key);
            }
            continue;
        }
        if (body && !body->isKinematic && std::find(pushed.begin(), pushed.end(), body) == pushed.end()) {
            pushed.push_back(body);
            body->AddExplosionForce(force, centre, radius, 1.0f, platform::ForceMode::Impulse);
        }
        if (!key) continue;
        done.push_back(key);
        // With radius 7 and damage 100, a part 3.5 m away gets 50. A collider can touch the sphere
        // while its centre lies outside; the clamp then gives 0 and nothing is delivered.
        const float falloff = std::clamp(1.0f - distance / radius, 0.0f, 1.0f);
        ShotInfo shot;
        shot.damage = damage * falloff;
        shot.point = point;
        // At the very centre there is no direction to normalise, so straight up is used.
        shot.direction = distance > 1e-4f ? (point - centre) / distance : glm::vec3(0.0f, 1.0f, 0.0f);
        shot.normal = -shot.direction;
        shot.origin = centre;
        shot.attacker = attacker;
        shot.fromPlayer = fromPlayer;
        shot.isExplosion = true;
        shot.force = force;
        if (shot.damage > 0.0f && ShotDelivery::Deliver(o, shot)) ++result.damaged;
    }
    return result;
}
