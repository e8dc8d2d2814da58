/*
 * Merges transformed primitives into one vertex and index list per colour slot, then turns the
 * lists into objects. The shape methods each build a matrix for a unit mesh and pass it to Append,
 * which also grows the shared bounds. Build reads the lists without changing them, so parts added
 * later appear only in models built afterwards.
 */
#include "kit/effects/LowPolyModel.h"

#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/scene/Transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>

using platform::Primitives;

namespace {

// Applied to a point from right to left: scale, then turn, then move, so sizes run along the
// part's own axes.
glm::mat4 Pose(glm::vec3 centre, glm::vec3 eulerDegrees, glm::vec3 scale) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), centre);
    m *= glm::mat4_cast(platform::Transform::EulerToQuat(eulerDegrees));
    return glm::scale(m, scale);
}

}  // namespace

// The slot count comes from palette_, which works because that member is declared, and so
// initialised, before slots_.
LowPolyModel::LowPolyModel(std::vector<platform::Color> palette)
    : palette_(std::move(palette)), slots_(palette_.size()) {}

void LowPolyModel::Append(int slot, const platform::Mesh& unit, const glm::mat4& transform) {
    // A part with an unknown slot is dropped whole and doesn't touch the bounds either.
    if (slot < 0 || slot >= static_cast<int>(slots_.size())) return;
    Slot& s = slots_[static_cast<std::size_t>(slot)];
    // Indices of the unit mesh start at 0, so they are shifted past the vertices already held:
    // with 24 present, index 3 becomes 27.
    const auto base = static_cast<std::uint32_t>(s.vertices.size());
    // The inverse transpose keeps normals perpendicular under uneven scaling. It needs an
    // invertible matrix, so no size or radius may be zero.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (const platform::Vertex& v : unit.Vertices()) {
        platform::Vertex out = v;
        out.position = glm::vec3(transform * glm::vec4(v.position, 1.0f));
        out.normal = glm::normalize(normalMatrix * v.normal);
        s.vertices.push_back(out);
        // The first vertex sets both bounds; otherwise the origin would count as part of every
        // model.
        if (!any_) {
            min_ = max_ = out.position;
            any_ = true;
        }
        min_ = glm::min(min_, out.position);
        max_ = glm::max(max_, out.position);
    }
    for (std::uint32_t i : unit.Indices()) s.indices.push_back(base + i);
}

void LowPolyModel::Box(int slot, glm::vec3 centre, glm::vec3 size, glm::vec3 eulerDegrees) {
    static const std::shared_ptr<platform::Mesh> unit = Primitives::Box();
    Append(slot, *unit, Pose(centre, eulerDegrees, size));
}

void LowPolyModel::Tube(int slot, glm::vec3 centre, float radius, float length, glm::vec3 eulerDegrees, int segments) {
    // The unit cylinder stands along Y with height 2; lay it along Z.
    const std::shared_ptr<platform::Mesh> unit = Primitives::Cylinder(1.0f, 2.0f, segments);
    glm::mat4 m = Pose(centre, eulerDegrees, glm::vec3(1.0f));
    m = glm::rotate(m, glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f));
    // Scaling comes first, while the length still lies along Y: a length of 3 gives a factor of
    // 1.5 on the height of 2.
    m = glm::scale(m, glm::vec3(radius, length * 0.5f, radius));
    Append(slot, *unit, m);
}

void LowPolyModel::Post(int slot, glm::vec3 centre, float radius, float height, int segments) {
    const std::shared_ptr<platform::Mesh> unit = Primitives::Cylinder(1.0f, 2.0f, segments);
    Append(slot, *unit, Pose(centre, glm::vec3(0.0f), glm::vec3(radius, height * 0.5f, radius)));
}

void LowPolyModel::Ball(int slot, glm::vec3 centre, float radius, int segments) {
    // Half as many divisions go from pole to pole, but at least 2: 10 segments give 5, 3 give 2.
    const std::shared_ptr<platform::Mesh> unit = Primitives::Sphere(1.0f, segments, std::max(segments / 2, 2));
    Append(slot, *unit, Pose(centre, glm::vec3(0.0f), glm::vec3(radius)));
}

std::shared_ptr<platform::Mesh> LowPolyModel::SlotMesh(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(slots_.size())) return nullptr;
    const Slot& s = slots_[static_cast<std::size_t>(slot)];
    // Null tells Build to skip the slot, so unused colours create no object.
    if (s.indices.empty()) return nullptr;
    return std::make_shared<platform::Mesh>(s.vertices, s.indices, "LowPoly" + std::to_string(slot));
}

platform::Object& LowPolyModel::Build(platform::Object& parent, const std::string& name, bool castShadows) const {
    platform::Object& root = parent.CreateChild(name);
    for (int slot = 0; slot < static_cast<int>(slots_.size()); ++slot) {
        std::shared_ptr<platform::Mesh> mesh = SlotMesh(slot);
        if (!mesh) continue;
        platform::Object& part = root.CreateChild("Part" + std::to_string(slot));
        part.AddComponent<platform::MeshFilter>().mesh = std::move(mesh);
        auto& renderer = part.AddComponent<platform::MeshRenderer>();
        renderer.castShadows = castShadows;
        renderer.material().color = palette_[static_cast<std::size_t>(slot)];
    }
    return root;
}
