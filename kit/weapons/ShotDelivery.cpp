/*
 * Finds what takes a hit by climbing from the hit object through its parents, twice: first for a
 * ShotReceiver, then for an enabled HealthComponent. A receiver high up therefore wins over health
 * on the hit object itself. Receiver makes the same search without acting on it, so its rules must
 * stay in step with Deliver.
 */
#include "kit/weapons/ShotDelivery.h"

#include "kit/characters/HealthComponent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"

namespace {

ShotReceiver* ReceiverOn(platform::Object& o) {
    // Disabled or dying components are passed over, so the climb can go on to a parent.
    for (const auto& c : o.components())
        if (c->enabled() && !c->isDestroying())
            if (auto* r = dynamic_cast<ShotReceiver*>(c.get())) return r;
    return nullptr;
}

}  // namespace

bool ShotDelivery::IsWithin(const platform::Object* o, const platform::Object* root) {
    if (!root) return false;
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

platform::Object* ShotDelivery::Receiver(platform::Object& hit) {
    for (platform::Object* o = &hit; o; o = o->parent())
        if (ReceiverOn(*o)) return o;
    for (platform::Object* o = &hit; o; o = o->parent())
        if (HealthComponent* h = o->GetComponent<HealthComponent>(); h && h->enabled()) return o;
    return nullptr;
}

bool ShotDelivery::Deliver(platform::Object& hit, const ShotInfo& shot) {
    // Comes before the search, so a body is pushed even when nothing takes damage. Explosions get
    // no impulse here.
    if (platform::Rigidbody* body = hit.GetComponentInParent<platform::Rigidbody>(); body && !body->isKinematic &&
        shot.force > 0.0f && !shot.isExplosion)
        body->AddForceAtPosition(shot.direction * shot.force, shot.point, platform::ForceMode::Impulse);
    for (platform::Object* o = &hit; o; o = o->parent())
        if (ShotReceiver* r = ReceiverOn(*o)) {
            r->ReceiveShot(shot);
            return true;
        }
    for (platform::Object* o = &hit; o; o = o->parent())
        if (HealthComponent* h = o->GetComponent<HealthComponent>(); h && h->enabled()) {
            const glm::vec3 from = shot.attacker ? shot.attacker->transform().position() : shot.origin;
            h->ApplyDamage(shot.damage, shot.direction, from, shot.attacker, shot.fromPlayer, shot.isExplosion);
            return true;
        }
    return false;
}
