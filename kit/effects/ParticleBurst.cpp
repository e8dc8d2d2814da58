/*
 * Throws a burst of cubes that are built once and reused. OnCreate fills two arrays of equal
 * length, so a cube and its particle share an index; Emit then overwrites the slots, and OnUpdate
 * ages, moves and shrinks or grows the live ones from a copy of the settings. When no particle
 * survives an update the object is switched off. Emit does not switch it on again, so a caller
 * reusing a finished burst has to do that.
 */
#include "kit/effects/ParticleBurst.h"

#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/scene/Describe.h"
#include "platform/time/Time.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

BL_DEFINE_COMPONENT(ParticleBurst, platform::Component)

void ParticleBurst::Describe(platform::Describer<ParticleBurst>& d) {
    d.Field("capacity", &ParticleBurst::capacity);
    d.Property("liveCount", &ParticleBurst::LiveCount, {});
}

void ParticleBurst::OnCreate() {
    const int n = std::clamp(capacity, 1, 64);
    cubes_.reserve(static_cast<std::size_t>(n));
    particles_.assign(static_cast<std::size_t>(n), Particle{});
    for (int i = 0; i < n; ++i) {
        platform::Object& cube = object().CreateChild("Bit" + std::to_string(i));
        cube.AddComponent<platform::MeshFilter>().mesh = platform::Primitives::Get(platform::PrimitiveType::Box);
        auto& r = cube.AddComponent<platform::MeshRenderer>();
        r.castShadows = false;
        r.material();  // its own material from the start, so a burst's colour allocates nothing later
        cube.SetActive(false);
        cubes_.emplace_back(&cube);
    }
}

void ParticleBurst::Emit(glm::vec3 normal, const Settings& settings, unsigned seed) {
    settings_ = settings;
    // Normalising a near-zero vector would divide by almost nothing and could put NaN into the
    // velocities, so up is used instead.
    if (glm::length(normal) < 1e-4f) normal = {0.0f, 1.0f, 0.0f};
    normal = glm::normalize(normal);
    // Two axes across the normal for the cone.
    const glm::vec3 helper = std::abs(normal.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    // The helper axis changes near the vertical because a cross product of almost parallel vectors
    // has no usable direction. v needs no normalising, since normal and u are perpendicular unit
    // vectors.
    const glm::vec3 u = glm::normalize(glm::cross(normal, helper)), v = glm::cross(normal, u);
    unsigned state = seed * 2654435761u + 1u;
    auto rand01 = [&] {
        // Unsigned overflow wraps, which the generator relies on. With 32 bits, the shift leaves
        // 24, whose largest value is 16777215, so results run from 0 to 1 inclusive.
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777215.0f;
    };
    const int n = std::min(settings.count, static_cast<int>(particles_.size()));
    const glm::vec3 origin = transform().position();
    // Visits the slots past n too, so cubes left over from a burst still in flight are hidden.
    for (int i = 0; i < static_cast<int>(particles_.size()); ++i) {
        Particle& p = particles_[static_cast<std::size_t>(i)];
        platform::Object* cube = cubes_[static_cast<std::size_t>(i)].get();
        p.live = i < n && cube;
        if (!cube) continue;
        if (!p.live) {
            cube->SetActive(false);
            continue;
        }
        const float a = rand01() * 6.2831853f, r = rand01() * settings.spread;
        // The sideways part reaches at most spread * 1.5: a spread of 0.6 gives 0.9, about 42
        // degrees off the normal.
        const glm::vec3 dir = glm::normalize(normal + (u * std::cos(a) + v * std::sin(a)) * r * 1.5f);
        p.position = origin;
        p.velocity = dir * settings.speed * (0.5f + rand01());
        // A slightly negative starting age staggers the deaths: with a lifetime of 0.5 s a cube
        // may last up to 0.025 s longer.
        p.age = -rand01() * 0.05f * settings.lifeTime;
        auto* renderer = cube->GetComponent<platform::MeshRenderer>();
        platform::Material& m = renderer->material();
        const float shade = 0.8f + 0.4f * rand01();
        m.color = platform::Color(settings.colour.r * shade, settings.colour.g * shade, settings.colour.b * shade);
        m.lit = !settings.glow;
        m.emission = settings.glow ? m.color : platform::Color::Black();
        cube->transform().SetPosition(p.position);
        cube->transform().SetLocalScale(glm::vec3(settings.size));
        cube->SetActive(true);
    }
}

int ParticleBurst::LiveCount() const {
    return static_cast<int>(std::count_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.live; }));
}

void ParticleBurst::OnUpdate() {
    const float dt = platform::Time::deltaTime();
    if (dt <= 0.0f) return;
    int live = 0;
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        if (!p.live) continue;
        platform::Object* cube = cubes_[i].get();
        p.age += dt;
        if (p.age >= settings_.lifeTime || !cube) {
            p.live = false;
            if (cube) cube->SetActive(false);
            continue;
        }
        ++live;
        p.velocity.y -= settings_.gravity * dt;
        // The floor at zero keeps a long step from reversing the motion: drag 2 with dt 0.6 would
        // give a factor of -0.2.
        p.velocity *= std::max(0.0f, 1.0f - settings_.drag * dt);
        p.position += p.velocity * dt;
        // Ages below zero clamp to 0, so a staggered cube holds its birth size until its age turns
        // positive.
        const float k = std::clamp(p.age / settings_.lifeTime, 0.0f, 1.0f);
        cube->transform().SetPosition(p.position);
        cube->transform().SetLocalScale(glm::vec3(settings_.size + (settings_.endSize - settings_.size) * k));
    }
    if (live == 0) object().SetActive(false);
}
