#pragma once
// On the HUD, where the hits on the player come from. Each hit whose attacker has a place lights a
// marker on a ring around the centre of the view at the attacker's bearing (up: ahead, right: to
// the right, down: behind), a wedge pointing out toward it. A marker follows the attacker as the
// view turns and fades out over `showTime`; a new hit from the same attacker lights its marker
// again, one from another takes the oldest. The full-screen hurt flash (PlayerAvatar) stays.
//
// Put it on an object of a HUD canvas: it makes its `markerCount` markers below itself when
// created, switched off ("Marker0".."MarkerN").
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/Sprite.h"

#include <glm/vec3.hpp>

#include <vector>

struct DamageEvent;

class DamageIndicator : public platform::Component {
    BL_COMPONENT(DamageIndicator)
public:
    static constexpr int kWedgeCount = 16; // pictures, one per 22.5 degrees of bearing

    float radius = 150.0f; // canvas units from the centre to a marker
    float size = 64.0f;    // canvas units, a marker's side
    float showTime = 1.6f; // seconds a marker stays; it fades over the second half
    int markerCount = 4;
    std::vector<platform::Ref<platform::Object>> markers;

    void OnCreate() override;
    void OnUpdate() override;

    // Degrees clockwise, seen from above, from `forward` to the direction from `eye` to `point`,
    // in -180..180 (0: straight ahead, 90: to the right).
    static float Bearing(glm::vec3 eye, glm::vec3 forward, glm::vec3 point);
    // The marker picture for a bearing: a red wedge pointing out from the centre that way.
    static const platform::ui::Sprite& Wedge(float bearing);

private:
    void OnHit(const DamageEvent& hit);
    void Show(int marker, float bearing, float alpha);

    struct Hit {
        platform::Ref<platform::Object> attacker;
        glm::vec3 from{0.0f};
        float time = -1e9f;
    };
    std::vector<Hit> hits_; // one per marker
};
