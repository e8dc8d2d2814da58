/*
 * Measures the player's distance from this object on each update and completes the point's
 * objective once the player is inside the radius. The update and the described operation both go
 * through Reached, so a script's call meets the same checks.
 */
#include "game/mission/ObjectivePoint.h"

#include "game/mission/ObjectiveHandler.h"
#include "platform/scene/Describe.h"
#include "platform/scene/Object.h"

#include <glm/geometric.hpp>

BL_DEFINE_COMPONENT(ObjectivePoint, platform::Component)

void ObjectivePoint::Describe(platform::Describer<ObjectivePoint>& d) {
    d.Field("objective", &ObjectivePoint::objective);
    d.Field("radius", &ObjectivePoint::radius);
    d.Field("reached", &ObjectivePoint::reached);
    d.Op("Reached", &ObjectivePoint::Reached);
}

void ObjectivePoint::OnUpdate() {
    ObjectiveHandler* tracker = ObjectiveHandler::instance.get();
    if (reached || !tracker || !tracker->Player || !tracker->Player->activeInHierarchy()) return;
    glm::vec3 offset = tracker->Player->transform().position() - transform().position();
    offset.y = 0.0f;
    if (glm::dot(offset, offset) <= radius * radius) Reached();
}

void ObjectivePoint::Reached() {
    ObjectiveHandler* tracker = ObjectiveHandler::instance.get();
    if (reached || !tracker || tracker->Progress != objective) return;
    // Set before Progressed runs, so a call that came back here from the tracker would return at
    // once.
    reached = true;
    tracker->Progressed();
    object().SetActive(false);
}
