#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace platform {

struct Vertex {
    glm::vec3 position{0};
    glm::vec3 normal{0, 1, 0};
    glm::vec2 uv{0};
};

// A triangle mesh on the CPU: three indices per triangle, counter-clockwise seen from the front.
// The renderer uploads it on first use and again after SetData.
class Mesh {
public:
    Mesh() = default;
    Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices, std::string name = {});
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    // Replaces the geometry; indices past the vertex count and a count not divisible by 3 are dropped.
    void SetData(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);
    // Fills normals from the triangles (area-weighted, smooth over shared vertices).
    void RecalculateNormals();

    const std::vector<Vertex>& Vertices() const { return vertices; }
    const std::vector<std::uint32_t>& Indices() const { return indices; }
    const std::string& Name() const { return name; }
    glm::vec3 BoundsMin() const { return boundsMin; }
    glm::vec3 BoundsMax() const { return boundsMax; }
    std::uint64_t Id() const { return id; }
    std::uint32_t Revision() const { return revision; }

private:
    void Validate();
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    std::string name;
    glm::vec3 boundsMin{0}, boundsMax{0};
    std::uint64_t id = NewId();
    std::uint32_t revision = 1;
    static std::uint64_t NewId();
};

} // namespace platform
