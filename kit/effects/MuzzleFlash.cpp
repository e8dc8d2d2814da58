/*
 * Assembles the flash from three boxes in slot 0 and a ball in slot 1, makes each slot glow in its
 * own colour, and returns the root switched off.
 */
#include "kit/effects/MuzzleFlash.h"

#include "kit/effects/LowPolyModel.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Transform.h"

namespace muzzleflash {

platform::Object& Build(platform::Object& parent, glm::vec3 at, float size) {
    LowPolyModel flash({platform::Color(1.0f, 0.75f, 0.3f), platform::Color(1.0f, 0.95f, 0.7f)});
    // Centred at 0.6 with a depth of 1.2 (times `size`), the blade starts exactly at the root's
    // origin and reaches forward from `at`.
    flash.Box(0, {0.0f, 0.0f, size * 0.6f}, {size * 0.25f, size * 1.4f, size * 1.2f});
    flash.Box(0, {0.0f, 0.0f, size * 0.6f}, {size * 1.4f, size * 0.25f, size * 1.2f});
    flash.Box(0, {0.0f, 0.0f, size * 0.6f}, {size * 1.0f, size * 0.2f, size * 1.0f}, {0.0f, 0.0f, 45.0f});
    flash.Ball(1, {0.0f, 0.0f, size * 0.3f}, size * 0.35f, 8);
    platform::Object& root = flash.Build(parent, "MuzzleFlash", false);
    root.ForEachInHierarchy([](platform::Object& o) {
        if (auto* r = o.GetComponent<platform::MeshRenderer>()) {
            platform::Material& m = r->material();
            m.lit = false;
            m.emission = m.color;
        }
    });
    root.transform().SetLocalPosition(at);
    root.SetActive(false);
    return root;
}

} // namespace muzzleflash
