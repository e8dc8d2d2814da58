#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Material.h"
#include "platform/render/Primitives.h"
#include "platform/scene/Component.h"

namespace platform {

class Object;
class Scene;

// Draws the mesh of the object's MeshFilter with a material, while enabled and active.
class MeshRenderer : public Component {
    BL_COMPONENT(MeshRenderer)
public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer& other);

    // Shared between every renderer given the same pointer (copies of a template share it).
    std::shared_ptr<Material> sharedMaterial;
    bool castShadows = true;
    bool receiveShadows = true;
    // Opaque meshes with a higher order draw after lower ones (ground drawn last is hidden behind
    // what stands on it instead of being shaded and then covered).
    int drawOrder = 0;

    // This renderer's own material: the shared one is copied on first use, so changes here touch
    // no other renderer.
    Material& material();
    // Described as "color": the material's colour (r, g, b, a).
    glm::vec4 color() const;
    void SetColor(glm::vec4 rgba);

    void OnEnable() override;
    void OnDisable() override;

    // The enabled renderers on active objects, in the order they were enabled.
    static const std::vector<MeshRenderer*>& Enabled();

private:
    bool ownsMaterial = false;
};

// A new object with a primitive mesh and a lit material of the given colour, like an editor's
// "create primitive". parent: nullptr for a scene root.
Object& CreatePrimitive(Scene& scene, PrimitiveType type, std::string name, Color color = Color::White(),
                        Object* parent = nullptr);

} // namespace platform
