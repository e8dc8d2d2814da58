/*
 * Builds indexed triangle meshes for simple solids and flat shapes. Each shape function gathers
 * vertices and indices in a Builder, and Make hands them to a new Mesh at the end. Round shapes
 * sweep a 2D profile around Y with Lathe, and the cylinder and cone add flat Disc caps to the same
 * Builder. Triangles are wound counter-clockwise seen from the side their normals point to. Get
 * keeps one default-sized mesh per type, while the shape functions return a new mesh on each call.
 */
#include "platform/render/Primitives.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace platform {

namespace {

constexpr float Pi = 3.14159265358979f;

struct Builder {
    std::vector<Vertex> v;
    std::vector<std::uint32_t> i;
    // Returns the new vertex's index, which callers pass on to Tri or QuadIdx.
    std::uint32_t Add(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
        v.push_back({p, n, uv});
        return static_cast<std::uint32_t>(v.size() - 1);
    }
    void Tri(std::uint32_t a, std::uint32_t b, std::uint32_t c) { i.insert(i.end(), {a, b, c}); }
    // Splits the quad along the a-c diagonal. Corners must go around counter-clockwise as seen
    // from the front, or both triangles face backward.
    void QuadIdx(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) { Tri(a, b, c), Tri(a, c, d); }
    // Moves the arrays out, so call it last and once per Builder.
    std::shared_ptr<Mesh> Make(const char* name) { return std::make_shared<Mesh>(std::move(v), std::move(i), name); }
};

// A lathe around Y: profile points (radius, y) from bottom to top, with their 2D normals.
void Lathe(Builder& b, const std::vector<glm::vec2>& profile, const std::vector<glm::vec2>& normals, int segments) {
    // Offsets the indices so that a profile can be appended to a Builder that already holds
    // vertices.
    auto base = static_cast<std::uint32_t>(b.v.size());
    const int cols = segments + 1;
    for (std::size_t r = 0; r < profile.size(); ++r) {
        // The closing column repeats the positions of the first one but has u = 1 instead of 0.
        // Without it, the last strip of quads would run the texture backward from near 1 to 0.
        for (int s = 0; s <= segments; ++s) {
            float a = 2 * Pi * s / segments;
            float ca = std::cos(a), sa = std::sin(a);
            glm::vec3 p(profile[r].x * sa, profile[r].y, profile[r].x * ca);
            glm::vec3 n(normals[r].x * sa, normals[r].y, normals[r].x * ca);
            b.Add(p, glm::normalize(n), {float(s) / segments, float(r) / (profile.size() - 1)});
        }
    }
    for (std::size_t r = 0; r + 1 < profile.size(); ++r) {
        for (int s = 0; s < segments; ++s) {
            // c lies one row above a. Where a row has radius 0, as at a pole, one triangle of each
            // quad collapses to zero area.
            std::uint32_t a = base + r * cols + s, c = a + cols;
            b.QuadIdx(a, a + 1, c + 1, c);
        }
    }
}

void Disc(Builder& b, float y, float radius, bool up, int segments) {
    glm::vec3 n(0, up ? 1 : -1, 0);
    // The cap has its own centre and rim vertices, because its flat normal differs from that of
    // the side wall meeting it at the same edge.
    std::uint32_t centre = b.Add({0, y, 0}, n, {0.5f, 0.5f});
    auto first = static_cast<std::uint32_t>(b.v.size());
    for (int s = 0; s <= segments; ++s) {
        float a = 2 * Pi * s / segments;
        b.Add({radius * std::sin(a), y, radius * std::cos(a)}, n, {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
    }
    for (int s = 0; s < segments; ++s) {
        // The angle runs from +Z towards +X, which is counter-clockwise seen from above, so the
        // downward cap swaps the two rim indices.
        if (up) b.Tri(centre, first + s, first + s + 1);
        else b.Tri(centre, first + s + 1, first + s);
    }
}

} // namespace

const char* Primitives::Name(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Box: return "Box";
    case PrimitiveType::Sphere: return "Sphere";
    case PrimitiveType::Capsule: return "Capsule";
    case PrimitiveType::Cylinder: return "Cylinder";
    case PrimitiveType::Cone: return "Cone";
    case PrimitiveType::Plane: return "Plane";
    case PrimitiveType::Quad: return "Quad";
    }
    return "?";
}

std::shared_ptr<Mesh> Primitives::Get(PrimitiveType type) {
    // Indexed by the enum value, so a new type needs a larger array here and a case in both
    // switches. The cache holds a reference of its own, so a mesh outlives the callers that
    // release it.
    static std::array<std::shared_ptr<Mesh>, 7> cache;
    auto& slot = cache[static_cast<std::size_t>(type)];
    if (!slot) {
        switch (type) {
        case PrimitiveType::Box: slot = Box(); break;
        case PrimitiveType::Sphere: slot = Sphere(); break;
        case PrimitiveType::Capsule: slot = Capsule(); break;
        case PrimitiveType::Cylinder: slot = Cylinder(); break;
        case PrimitiveType::Cone: slot = Cone(); break;
        case PrimitiveType::Plane: slot = Plane(); break;
        case PrimitiveType::Quad: slot = Quad(); break;
        }
    }
    return slot;
}

std::shared_ptr<Mesh> Primitives::Box(glm::vec3 size) {
    Builder b;
    glm::vec3 h = size * 0.5f;
    // Each face: normal, and two in-plane axes u, v with cross(u, v) == normal.
    const glm::vec3 faces[6][3] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    for (const auto& f : faces) {
        glm::vec3 n = f[0], u = f[1], v = f[2];
        // Goes from the face centre to a corner, then scales by the half size. For the +X face,
        // corner(-1, -1) is (1, -1, 1) * h, which is (0.5, -0.5, 0.5) for a unit box. Faces share
        // no vertices, 24 in all, so each keeps a flat normal.
        auto corner = [&](float su, float sv) { return (n + u * su + v * sv) * h; };
        std::uint32_t a = b.Add(corner(-1, -1), n, {0, 0});
        std::uint32_t c = b.Add(corner(1, -1), n, {1, 0});
        std::uint32_t d = b.Add(corner(1, 1), n, {1, 1});
        std::uint32_t e = b.Add(corner(-1, 1), n, {0, 1});
        b.QuadIdx(a, c, d, e);
    }
    return b.Make("Box");
}

std::shared_ptr<Mesh> Primitives::Sphere(float radius, int segments, int rings) {
    segments = std::clamp(segments, 3, 256);
    rings = std::clamp(rings, 2, 256);
    std::vector<glm::vec2> profile, normals;
    for (int r = 0; r <= rings; ++r) {
        // Latitude from the south to the north pole. With 16 rings, r = 8 gives 0, the equator,
        // where the profile point is (radius, 0).
        float phi = -Pi / 2 + Pi * r / rings;
        glm::vec2 n(std::cos(phi), std::sin(phi));
        profile.push_back(n * radius);
        normals.push_back(n);
    }
    Builder b;
    Lathe(b, profile, normals, segments);
    return b.Make("Sphere");
}

std::shared_ptr<Mesh> Primitives::Capsule(float radius, float height, int segments, int rings) {
    segments = std::clamp(segments, 3, 256);
    rings = std::clamp(rings, 1, 128);
    // Half the length of the straight part: height 2 and radius 0.5 give 0.5. A height below twice
    // the radius gives 0, so the result is a sphere of that radius, taller than requested.
    float half = std::max(0.0f, height * 0.5f - radius);
    std::vector<glm::vec2> profile, normals;
    for (int r = 0; r <= rings; ++r) { // bottom cap
        float phi = -Pi / 2 + (Pi / 2) * r / rings;
        glm::vec2 n(std::cos(phi), std::sin(phi));
        profile.push_back(n * radius + glm::vec2(0, -half));
        normals.push_back(n);
    }
    // Starts again at the equator, so two rows share a radius and normal but lie at -half and
    // +half. The quads Lathe puts between them form the straight wall.
    for (int r = 0; r <= rings; ++r) { // top cap
        float phi = (Pi / 2) * r / rings;
        glm::vec2 n(std::cos(phi), std::sin(phi));
        profile.push_back(n * radius + glm::vec2(0, half));
        normals.push_back(n);
    }
    Builder b;
    Lathe(b, profile, normals, segments);
    return b.Make("Capsule");
}

std::shared_ptr<Mesh> Primitives::Cylinder(float radius, float height, int segments) {
    segments = std::clamp(segments, 3, 256);
    Builder b;
    float h = height * 0.5f;
    Lathe(b, {{radius, -h}, {radius, h}}, {{1, 0}, {1, 0}}, segments);
    Disc(b, h, radius, true, segments);
    Disc(b, -h, radius, false, segments);
    return b.Make("Cylinder");
}

std::shared_ptr<Mesh> Primitives::Cone(float radius, float height, int segments) {
    segments = std::clamp(segments, 3, 256);
    Builder b;
    float h = height * 0.5f;
    // Perpendicular to the slope (-radius, height) in the profile plane. The default radius 0.5
    // and height 1 give about (0.894, 0.447). Radius and height must not both be zero, as that
    // vector cannot be normalized.
    glm::vec2 n = glm::normalize(glm::vec2(height, radius));
    // The apex is a full row of vertices at one point, so each column keeps its own slope normal
    // there.
    Lathe(b, {{radius, -h}, {0.0f, h}}, {n, n}, segments);
    Disc(b, -h, radius, false, segments);
    return b.Make("Cone");
}

std::shared_ptr<Mesh> Primitives::Plane(float size, int subdivisions) {
    subdivisions = std::clamp(subdivisions, 1, 256);
    Builder b;
    const int cols = subdivisions + 1;
    for (int z = 0; z <= subdivisions; ++z)
        for (int x = 0; x <= subdivisions; ++x) {
            float fx = float(x) / subdivisions, fz = float(z) / subdivisions;
            // Rows run from +Z to -Z as v grows. This direction makes the winding below face +Y.
            b.Add({(fx - 0.5f) * size, 0, (0.5f - fz) * size}, {0, 1, 0}, {fx, fz});
        }
    for (int z = 0; z < subdivisions; ++z)
        for (int x = 0; x < subdivisions; ++x) {
            std::uint32_t a = z * cols + x, c = a + cols;
            b.QuadIdx(a, a + 1, c + 1, c);
        }
    return b.Make("Plane");
}

std::shared_ptr<Mesh> Primitives::Quad(float size) {
    Builder b;
    float h = size * 0.5f;
    glm::vec3 n(0, 0, 1);
    // C++ leaves the order of these Add calls open, so the vertex order may vary. Each returned
    // index still belongs to its own corner, which keeps the winding right.
    b.QuadIdx(b.Add({-h, -h, 0}, n, {0, 0}), b.Add({h, -h, 0}, n, {1, 0}), b.Add({h, h, 0}, n, {1, 1}),
              b.Add({-h, h, 0}, n, {0, 1}));
    return b.Make("Quad");
}

} // namespace platform
