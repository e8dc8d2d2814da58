/*
 * Moves a stretched bar along a line: Fly sets the ends, OnUpdate advances the tail, and Place
 * derives the pose from the distance travelled. Fly does not activate the object, so its caller
 * must.
 */
#include "kit/effects/Tracer.h"

#include "platform/scene/Describe.h"
#include "platform/time/Time.h"

#include <glm/geometric.hpp>

#include <algorithm>

BL_DEFINE_COMPONENT(Tracer, platform::Component)

void Tracer::Describe(platform::Describer<Tracer>& d) {
    d.Field("speed", &Tracer::speed);
    d.Field("length", &Tracer::length);
}

void Tracer::Fly(glm::vec3 from, glm::vec3 to) {
    from_ = from;
    to_ = to;
    travelled_ = 0.0f;
    Place();
}

void Tracer::Place() {
    const glm::vec3 d = to_ - from_;
    const float total = glm::length(d);
    if (total < 1e-3f || travelled_ >= total) {
        object().SetActive(false);
        return;
    }
    const glm::vec3 dir = d / total;
    // The head stops at the target while the tail catches up: on a 10 m path with 3 m length, a
    // tail at 8 leaves a 2 m bar centred at 9.
    const float head = std::min(travelled_ + length, total), tail = travelled_;
    transform().SetPosition(from_ + dir * ((head + tail) * 0.5f));
    transform().LookAt(from_ + dir * (head + 1.0f), std::abs(dir.y) > 0.95f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0));
    transform().SetLocalScale({0.02f, 0.02f, std::max(head - tail, 0.01f)});
}

void Tracer::OnUpdate() {
    const float dt = platform::Time::deltaTime();
    if (dt <= 0.0f) return;
    travelled_ += speed * dt;
    Place();
}
