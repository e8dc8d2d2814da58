/*
 * Makes the materials and primitive children that the prefab builders assemble. Paint creates a
 * new material per call, so parts share one only when the caller passes them the same pointer.
 */
#include "content/prefabs/PrefabParts.h"

#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace prefabs {

std::shared_ptr<platform::Material> Paint(platform::Color c, platform::Color glow, const char* shader) {
    auto m = std::make_shared<platform::Material>();
    m->SetShader(shader);
    m->color = c;
    m->emission = glow;
    return m;
}

platform::Object& Part(platform::Object& parent, const char* name, platform::PrimitiveType type,
                       const std::shared_ptr<platform::Material>& paint, glm::vec3 at, glm::vec3 size,
                       glm::vec3 euler, bool shadows) {
    platform::Object& o = parent.CreateChild(name);
    o.transform().SetLocalPosition(at);
    o.transform().SetLocalEulerAngles(euler);
    // The scale is on the part itself and would stretch its children too, so group parts under an
    // unscaled object instead.
    o.transform().SetLocalScale(size);
    o.AddComponent<platform::MeshFilter>().mesh = platform::Primitives::Get(type);
    auto& r = o.AddComponent<platform::MeshRenderer>();
    r.sharedMaterial = paint;
    r.castShadows = shadows;
    return o;
}

}  // namespace prefabs
