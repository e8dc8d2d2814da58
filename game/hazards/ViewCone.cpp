/*
 * Polls the linked CCTVFOV on each update and recolours the mesh on its own object when the state
 * differs from the one kept in look_.
 */
#include "game/hazards/ViewCone.h"

#include "game/hazards/CCTVFOV.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Describe.h"

BL_DEFINE_COMPONENT(ViewCone, platform::Component)

void ViewCone::Describe(platform::Describer<ViewCone>& d) {
    d.Field("fieldOfView", &ViewCone::fieldOfView);
    d.Field("opacity", &ViewCone::opacity);
    d.Property<int>("look", &ViewCone::look, nullptr);
}

void ViewCone::OnUpdate() {
    const CCTVFOV* view = fieldOfView.get();
    if (!view) return;
    // Counting wins when both states hold at once.
    const int now = view->counting() ? 1 : view->alarmed() ? 2 : 0;
    if (now == look_) return;
    look_ = now;
    static const glm::vec3 colours[] = {{0.55f, 0.85f, 1.0f}, {1.0f, 0.12f, 0.08f}, {1.0f, 0.62f, 0.1f}};
    // With the default opacity of 0.16 the counting cone gets an alpha of 0.288.
    const float alpha = now == 1 ? opacity * 1.8f : opacity;
    if (auto* r = GetComponent<platform::MeshRenderer>()) r->SetColor(glm::vec4(colours[now], alpha));
}
