#pragma once
// A burst of small cubes thrown from a point (dust, sparks, blood, fire, smoke), drawn by the
// renderer like any mesh. The cubes are children made once; a burst switches its object off when
// its last cube has lived out, so a pool can hand it out again.
#include "platform/render/Color.h"
#include "platform/scene/Component.h"

#include <glm/vec3.hpp>

#include <vector>

class ParticleBurst : public platform::Component {
    BL_COMPONENT(ParticleBurst)
public:
    struct Settings {
        platform::Color colour{0.6f, 0.55f, 0.45f};
        bool glow = false;        // emissive (sparks, fire) rather than lit
        int count = 8;
        float speed = 2.0f;       // metres per second
        float spread = 0.6f;      // 0: along the normal only .. 1: a wide cone
        float lifeTime = 0.5f;    // seconds of game time
        float size = 0.05f;       // metres at birth
        float endSize = 0.0f;     // metres at death
        float gravity = 6.0f;     // metres per second squared; negative rises (smoke)
        float drag = 2.0f;        // per second
    };

    int capacity = 12;  // cubes made when created

    void OnCreate() override;
    void OnUpdate() override;
    // Starts a burst at the object's position, thrown along `normal`. `seed` varies the pattern.
    void Emit(glm::vec3 normal, const Settings& settings, unsigned seed);
    int LiveCount() const;

private:
    struct Particle {
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        float age = 0.0f;
        bool live = false;
    };
    std::vector<platform::Ref<platform::Object>> cubes_;
    std::vector<Particle> particles_;
    Settings settings_;
};
