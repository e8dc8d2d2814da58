/*
 * Manages which material a renderer uses and which renderers are enabled. Renderers start out
 * sharing a material, and the first call to material(), directly or through SetColor, swaps in a
 * private copy. OnEnable and OnDisable maintain the registry that Enabled exposes.
 */
#include "platform/render/MeshRenderer.h"

#include <algorithm>

#include "platform/render/MeshFilter.h"
#include "platform/scene/Describe.h"
#include "platform/scene/Scene.h"

namespace platform {

BL_DEFINE_COMPONENT(MeshRenderer, Component)

void MeshRenderer::Describe(Describer<MeshRenderer>& d) {
    d.Field("castShadows", &MeshRenderer::castShadows);
    d.Field("receiveShadows", &MeshRenderer::receiveShadows);
    d.Field("drawOrder", &MeshRenderer::drawOrder);
    d.Property("color", &MeshRenderer::color, &MeshRenderer::SetColor);
}

namespace {
std::vector<MeshRenderer*>& Registry() {
    static auto* list = new std::vector<MeshRenderer*>();
    return *list;
}
} // namespace

// ownsMaterial is deliberately not copied: it stays false, so the new renderer shares the material
// until its own first material() call clones it.
MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Component(other), sharedMaterial(other.sharedMaterial), castShadows(other.castShadows),
      receiveShadows(other.receiveShadows), drawOrder(other.drawOrder) {}

Material& MeshRenderer::material() {
    if (!ownsMaterial) {
        // Replaces this renderer's pointer only; others keep the old material. Without a shared
        // one, a default material is created.
        sharedMaterial = sharedMaterial ? std::make_shared<Material>(*sharedMaterial) : std::make_shared<Material>();
        ownsMaterial = true;
    }
    return *sharedMaterial;
}

glm::vec4 MeshRenderer::color() const {
    Color c = sharedMaterial ? sharedMaterial->color : Color::White();
    return {c.r, c.g, c.b, c.a};
}

void MeshRenderer::SetColor(glm::vec4 c) { material().color = Color(c.r, c.g, c.b, c.a); }

void MeshRenderer::OnEnable() { Registry().push_back(this); }

void MeshRenderer::OnDisable() { std::erase(Registry(), this); }

const std::vector<MeshRenderer*>& MeshRenderer::Enabled() { return Registry(); }

Object& CreatePrimitive(Scene& scene, PrimitiveType type, std::string name, Color color, Object* parent) {
    Object& o = scene.CreateObject(std::move(name), parent);
    o.AddComponent<MeshFilter>().mesh = Primitives::Get(type);
    auto& r = o.AddComponent<MeshRenderer>();
    // The new renderer has no material yet, so this call creates one for it alone.
    r.material().color = color;
    return o;
}

} // namespace platform
