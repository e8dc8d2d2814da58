#pragma once
// Builds small low-poly models (guns, grenades, pickups) from boxes, cylinders and spheres. Parts
// are grouped by colour slot; each slot becomes one merged mesh on one child object, so a model
// of forty parts draws as three or four meshes.
#include "platform/render/Color.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Object.h"

#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <vector>

class LowPolyModel {
public:
    // Slot colours, indexed by the slot numbers the parts use.
    explicit LowPolyModel(std::vector<platform::Color> palette);

    // A box of `size` centred at `centre`, turned by Euler degrees (applied Z, X, Y).
    void Box(int slot, glm::vec3 centre, glm::vec3 size, glm::vec3 eulerDegrees = glm::vec3(0.0f));
    // A cylinder along local Z (a barrel), `length` long, centred at `centre`.
    void Tube(int slot, glm::vec3 centre, float radius, float length, glm::vec3 eulerDegrees = glm::vec3(0.0f),
              int segments = 10);
    // A cylinder along local Y.
    void Post(int slot, glm::vec3 centre, float radius, float height, int segments = 10);
    void Ball(int slot, glm::vec3 centre, float radius, int segments = 10);

    // One child object per used slot under a new child `name` of `parent`; returns that child.
    // Each slot object is named "Part<slot>" and carries a MeshFilter and a MeshRenderer.
    platform::Object& Build(platform::Object& parent, const std::string& name, bool castShadows = true) const;

    // The merged mesh of one slot (empty when the slot has no parts).
    std::shared_ptr<platform::Mesh> SlotMesh(int slot) const;
    // Extent of every part, model units.
    glm::vec3 BoundsMin() const { return min_; }
    glm::vec3 BoundsMax() const { return max_; }

private:
    void Append(int slot, const platform::Mesh& unit, const glm::mat4& transform);

    std::vector<platform::Color> palette_;
    struct Slot {
        std::vector<platform::Vertex> vertices;
        std::vector<std::uint32_t> indices;
    };
    std::vector<Slot> slots_;
    glm::vec3 min_{0.0f}, max_{0.0f};
    bool any_ = false;
};
