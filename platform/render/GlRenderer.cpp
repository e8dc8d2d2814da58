/*
 * Draws a frame of meshes, sky and 2D overlay with OpenGL 3.3 into an off-screen framebuffer,
 * which can then be copied to the window or read back as an image. Init builds the shader programs
 * and must succeed before Render draws anything. Render frees GPU copies of dead resources, sizes
 * the target, fills a shadow map for the first camera, then draws the cameras in order and the
 * overlay last. Meshes and textures are uploaded on first use and again when their revision
 * changes, through maps keyed by resource id. GL state carries over from one pass to the next, so
 * the passes set what they depend on, and a few restore what a later clear relies on.
 */
#include "platform/render/GlRenderer.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <imgui.h>

#include "platform/render/Painter2D.h"
#include "platform/render/Texture.h"
#include "platform/render/WorldBounds.h"
#include "platform/render/internal/GpuResources.h"

namespace platform {

namespace {

// Shared by the plain and the instanced programs: INSTANCED takes the model matrix per instance.
const char* litVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
#ifdef INSTANCED
layout(location = 3) in mat4 aModel;
#define uModel aModel
#define uNormalMat transpose(inverse(mat3(aModel)))
#else
uniform mat4 uModel;
uniform mat3 uNormalMat;
#endif
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform vec4 uUvST;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vLight;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = uNormalMat * aNormal;
    vec2 uv = aUv * uUvST.xy + uUvST.zw;
    vUv = vec2(uv.x, 1.0 - uv.y); // images are stored top row first
    vLight = uLightViewProj * w;
    gl_Position = uViewProj * w;
}
)";

// Light is ambient plus sun plus a fill that shines from the camera, all multiplied by the base
// colour; emission is added after, and fog goes over the result. The shadow factor dims only the
// sun: with strength 0.6 a fully shadowed point keeps 0.4 of it. Points outside the shadow map
// stay lit. Back faces flip their normal, so double-sided meshes are lit from both sides. Fog mode
// 1 is linear: start 10, end 50 and distance 30 give f = 0.5, an even mix; other non-zero modes
// fall off exponentially with distance.
const char* litFs = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vLight;
uniform sampler2D uTex;
uniform sampler2DShadow uShadow;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform int uLit;
uniform int uShadowOn;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbSky;
uniform vec3 uAmbGround;
uniform float uShadowStrength;
uniform vec3 uCamPos;
uniform vec3 uFill;
uniform int uFogMode;
uniform vec3 uFogColor;
uniform vec3 uFogParams;
out vec4 fragColor;
void main() {
    vec4 base = texture(uTex, vUv) * uColor;
    vec3 col = base.rgb;
    if (uLit == 1) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        float ndl = max(dot(n, uToSun), 0.0);
        float lit = 1.0;
        if (uShadowOn == 1 && ndl > 0.0) {
            vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
            if (p.x > 0.0 && p.x < 1.0 && p.y > 0.0 && p.y < 1.0 && p.z < 1.0) {
                float bias = mix(0.0015, 0.0004, ndl);
                // One tap: linear filtering of the depth compare gives a 2x2 soft edge.
                float s = texture(uShadow, vec3(p.xy, p.z - bias));
                lit = mix(1.0 - uShadowStrength, 1.0, s);
            }
        }
        vec3 amb = mix(uAmbGround, uAmbSky, n.y * 0.5 + 0.5);
        float ndc = max(dot(n, normalize(uCamPos - vWorld)), 0.0);
        col = base.rgb * (amb + uSunColor * ndl * lit + uFill * ndc);
    }
    col += uEmission;
    if (uFogMode != 0) {
        float d = length(vWorld - uCamPos);
        float f = uFogMode == 1 ? clamp((uFogParams.y - d) / max(uFogParams.y - uFogParams.x, 0.001), 0.0, 1.0)
                                : exp(-uFogParams.z * d);
        col = mix(uFogColor, col, f);
    }
    fragColor = vec4(col, base.a);
}
)";

// The plain variant gets one ready-made matrix per draw, while the instanced one has to multiply
// by each instance's own matrix in the shader. Attribute locations match the lit shaders, so the
// same vertex arrays serve both passes.
const char* depthVs = R"(
layout(location = 0) in vec3 aPos;
#ifdef INSTANCED
layout(location = 3) in mat4 aModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * aModel * vec4(aPos, 1.0); }
#else
uniform mat4 uMvp;
void main() { gl_Position = uMvp * vec4(aPos, 1.0); }
#endif
)";

// GLSL wants #version ahead of everything but comments and blank space, so the shared bodies leave
// it out and it is put in here, with the define between it and the body.
std::string Variant(const char* body, bool instanced) {
    return std::string("#version 330 core\n") + (instanced ? "#define INSTANCED\n" : "") + body;
}

// Depth is written without any help from the fragment shader. No texture is sampled, so an opaque
// item casts the shadow of its whole triangles whatever its texture's alpha.
const char* depthFs = R"(#version 330 core
void main() {}
)";

// The view ray is linear in screen space before normalising, so the vertex shader hands it over.
const char* skyVs = R"(#version 330 core
uniform mat3 uEyeToWorld;
uniform vec2 uTanHalf;
out vec3 vDir;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    vDir = uEyeToWorld * vec3(p * uTanHalf, -1.0);
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The square root makes the sky leave the horizon colour quickly: at y = 0.25 it is already half
// way to the top colour. Below the horizon the ground colour is full from y = -0.25 down. The
// factor 600 turns the sun's edge into a narrow ramp instead of a hard step.
const char* skyFs = R"(#version 330 core
in vec3 vDir;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform float uSunCos;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(vDir);
    float y = dir.y;
    vec3 col = y >= 0.0 ? mix(uHorizon, uTop, sqrt(y)) : mix(uHorizon, uGround, min(-y * 4.0, 1.0));
    float s = dot(dir, uToSun);
    col += uSunColor * clamp((s - uSunCos) * 600.0 + 0.5, 0.0, 1.0);
    fragColor = vec4(col, 1.0);
}
)";

// Maps a direction to an equirectangular image: looking along -z gives u = 0.5, the middle column,
// and straight up gives v = 0, the first row stored. The explicit level 0 matters because u jumps
// from 1 to 0 behind the viewer, and automatic mip selection would show a seam there.
const char* panoramaFs = R"(#version 330 core
in vec3 vDir;
uniform sampler2D uTex;
uniform vec3 uTint;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(vDir);
    float u = atan(dir.x, -dir.z) / 6.2831853 + 0.5;
    float v = acos(clamp(dir.y, -1.0, 1.0)) / 3.1415927;
    fragColor = vec4(textureLod(uTex, vec2(u, v), 0.0).rgb * uTint, 1.0);
}
)";

// Positions arrive in the painter's own units with y down; uProj does the flip and the scaling to
// clip space.
const char* uiVs = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aCol;
uniform mat4 uProj;
out vec2 vUv;
out vec4 vCol;
void main() { vUv = aUv; vCol = aCol; gl_Position = uProj * vec4(aPos, 0.0, 1.0); }
)";

// Shapes without a texture use the same path: Bind puts a white texture in place, which leaves the
// vertex colour unchanged.
const char* uiFs = R"(#version 330 core
in vec2 vUv;
in vec4 vCol;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = vCol * texture(uTex, vUv); }
)";

// Returns 0 on failure, which is no valid shader name. Messages are appended, so the log can
// gather those of several shaders.
GLuint Compile(GLenum type, const char* src, std::string& log) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char buf[2048];
        glGetShaderInfoLog(s, sizeof buf, nullptr, buf);
        log += buf;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// A linked shader program with its uniform locations. The Set calls write to whichever program is
// current, so glUseProgram on this id has to come first.
struct Program {
    GLuint id = 0;
    // Caches lookups by name, including the -1 of a uniform that the program lacks or the GLSL
    // compiler dropped; GL ignores writes to -1. This lets shared code set the same names on
    // programs that do not all use them.
    std::unordered_map<std::string, GLint> locations;
    bool Build(const char* vs, const char* fs, std::string& log) {
        // Both stages are compiled before either result is tested, so one run reports the errors
        // of both.
        GLuint v = Compile(GL_VERTEX_SHADER, vs, log), f = Compile(GL_FRAGMENT_SHADER, fs, log);
        if (!v || !f) return false;
        id = glCreateProgram();
        glAttachShader(id, v);
        glAttachShader(id, f);
        glLinkProgram(id);
        // An attached shader is only marked for deletion here and goes when the program does.
        glDeleteShader(v);
        glDeleteShader(f);
        GLint ok = 0;
        glGetProgramiv(id, GL_LINK_STATUS, &ok);
        if (!ok) {
            char buf[2048];
            glGetProgramInfoLog(id, sizeof buf, nullptr, buf);
            log += buf;
            return false;
        }
        return true;
    }
    GLint Loc(const char* name) {
        auto it = locations.find(name);
        if (it != locations.end()) return it->second;
        return locations[name] = glGetUniformLocation(id, name);
    }
    // The argument's type picks the GL call, and GL rejects a mismatch: a float uniform needs a
    // float argument (2.0f, not 2). Samplers take the int overload with a texture unit number.
    void Set(const char* n, int v) { glUniform1i(Loc(n), v); }
    void Set(const char* n, float v) { glUniform1f(Loc(n), v); }
    void Set(const char* n, glm::vec2 v) { glUniform2fv(Loc(n), 1, glm::value_ptr(v)); }
    void Set(const char* n, glm::vec3 v) { glUniform3fv(Loc(n), 1, glm::value_ptr(v)); }
    void Set(const char* n, glm::vec4 v) { glUniform4fv(Loc(n), 1, glm::value_ptr(v)); }
    void Set(const char* n, const glm::mat3& m) { glUniformMatrix3fv(Loc(n), 1, GL_FALSE, glm::value_ptr(m)); }
    void Set(const char* n, const glm::mat4& m) { glUniformMatrix4fv(Loc(n), 1, GL_FALSE, glm::value_ptr(m)); }
};

// Drops alpha; k scales the colour, for instance by a light's intensity, and may take it above 1.
glm::vec3 Rgb(Color c, float k = 1) { return glm::vec3(c.r, c.g, c.b) * k; }

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei count = 0;
    // Revision of the data last uploaded. The 0 of a new entry stands for nothing uploaded, so a
    // resource's own revision has to differ from 0 by its first draw.
    std::uint32_t revision = 0;
};

struct GpuInstances {
    GLuint vbo = 0;
    // Bytes allocated, not bytes in use; it only grows.
    GLsizeiptr capacity = 0;
};

struct GpuTexture {
    GLuint id = 0;
    std::uint32_t revision = 0;
};

} // namespace

// Holds the GL objects and the per-resource caches. Apart from the shader programs and the empty
// vertex array, which Init makes, objects are created on first use, with 0 meaning not made yet.
struct GlRenderer::Impl {
    bool ready = false;
    Program lit, depth, sky, panorama, ui, litInstanced, depthInstanced;
    GpuInstances instanceBuffer;
    // The core profile refuses to draw without a vertex array bound, even when the vertex shader
    // reads no attributes, as in the sky pass.
    GLuint emptyVao = 0;
    GLuint fbo = 0, colorRb = 0, depthRb = 0;
    int width = 0, height = 0;
    GLuint shadowFbo = 0, shadowTex = 0;
    // shadowSize is the wanted size and shadowAllocated the size the texture has now;
    // EnsureShadowMap reallocates when they differ.
    int shadowSize = 1024, shadowAllocated = 0;
    GLuint uiVao = 0, uiVbo = 0, uiEbo = 0;
    std::unordered_map<std::uint64_t, GpuMesh> meshes;
    std::unordered_map<std::uint64_t, GpuTexture> textures;
    int drawCalls = 0;

    // GL deletes need the context current, so the released ids are dealt with at the start of
    // Render. An id that was not drawn has no entry in either map and is passed over.
    void ReleaseDead() {
        for (std::uint64_t id : GpuResources::TakeReleased()) {
            if (auto it = meshes.find(id); it != meshes.end()) {
                glDeleteVertexArrays(1, &it->second.vao);
                glDeleteBuffers(1, &it->second.vbo);
                glDeleteBuffers(1, &it->second.ebo);
                meshes.erase(it);
            }
            if (auto it = textures.find(id); it != textures.end()) {
                glDeleteTextures(1, &it->second.id);
                textures.erase(it);
            }
        }
    }

    // Returns the mesh's GPU copy, sending the data again only when its revision has moved on. The
    // reference points into the map.
    GpuMesh& Upload(const Mesh& m) {
        GpuMesh& g = meshes[m.Id()];
        if (g.revision == m.Revision()) return g;
        if (!g.vao) {
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ebo);
        }
        // The vertex array records the element buffer binding and the attribute pointers, so it
        // must be bound before them. It is unbound at the end so that later buffer binds cannot
        // alter it.
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.Vertices().size() * sizeof(Vertex)), m.Vertices().data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
        // Indices are 32-bit, four bytes each, which the draw calls rely on when they pass
        // GL_UNSIGNED_INT.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.Indices().size() * 4), m.Indices().data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
        glBindVertexArray(0);
        g.count = static_cast<GLsizei>(m.Indices().size());
        g.revision = m.Revision();
        return g;
    }

    // Binds a texture to a unit, uploading it first if its revision changed; null means plain
    // white, so the material colour shows as it is. The unit stays active afterwards.
    GLuint Bind(const Texture* t, int unit) {
        if (!t) t = Texture::White().get();
        GpuTexture& g = textures[t->Id()];
        glActiveTexture(GL_TEXTURE0 + unit);
        if (!g.id) glGenTextures(1, &g.id);
        glBindTexture(GL_TEXTURE_2D, g.id);
        if (g.revision != t->Revision()) {
            const Image& img = t->GetImage();
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            // Rows go up in stored order, top row first, so v = 0 is the top of the image. The lit
            // vertex shader flips v for that reason.
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.Width(), img.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, img.Pixels().data());
            // Only smooth, tiling textures get mipmaps. The others must use a minifying filter
            // without mip levels, since a texture with missing levels counts as incomplete and
            // would sample as black.
            bool mips = t->Filter() == TextureFilter::Linear && t->Wrap() == TextureWrap::Repeat;
            if (mips) glGenerateMipmap(GL_TEXTURE_2D);
            GLint mag = t->Filter() == TextureFilter::Linear ? GL_LINEAR : GL_NEAREST;
            GLint min = mips ? GL_LINEAR_MIPMAP_NEAREST : mag; // trilinear costs the software rasteriser dearly
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
            GLint wrap = t->Wrap() == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
            // Filter and wrap are applied only inside this block, so a change to them reaches GL
            // together with a new revision.
            g.revision = t->Revision();
        }
        return g.id;
    }

    // Makes or resizes the off-screen target. The framebuffer is left bound only when something
    // changed, so Render binds it again itself.
    void EnsureTarget(int w, int h) {
        if (fbo && w == width && h == height) return;
        if (!fbo) {
            glGenFramebuffers(1, &fbo);
            glGenRenderbuffers(1, &colorRb);
            glGenRenderbuffers(1, &depthRb);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, colorRb);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, depthRb);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthRb);
        width = w, height = h;
    }

    void EnsureShadowMap() {
        if (shadowTex && shadowAllocated == shadowSize) return;
        if (!shadowTex) {
            glGenTextures(1, &shadowTex);
            glGenFramebuffers(1, &shadowFbo);
        }
        glBindTexture(GL_TEXTURE_2D, shadowTex);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize, shadowSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        // With depth compare on, linear filtering blends the results of four comparisons, which
        // gives the soft edge the lit shader counts on.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        // A lookup gives 1 (lit) when the fragment's depth is no greater than the stored depth.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex, 0);
        // This framebuffer has depth only, so colour drawing and reading are switched off;
        // otherwise it can count as incomplete.
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
        shadowAllocated = shadowSize;
    }

    // Light-space matrix covering shadowDistance in front of the camera, snapped to whole texels so
    // that shadows do not crawl while the camera moves.
    glm::mat4 LightMatrix(const RenderSettings& s, const CameraPass& cam) {
        // The third column of the inverse view is the camera's backward axis in world space, hence
        // the minus.
        glm::vec3 forward = -glm::vec3(glm::inverse(cam.view)[2]);
        float radius = std::max(s.shadowDistance * 0.5f, 1.0f);
        // Moves the covered square ahead of the camera but keeps a little behind it. With
        // shadowDistance 40 the radius is 20 and the centre lies 16 ahead, so along the view it
        // spans from 4 behind to 36 ahead.
        glm::vec3 centre = cam.position + forward * radius * 0.8f;
        glm::vec3 dir = glm::normalize(s.sunDirection);
        // lookAt breaks down when up is parallel to the view direction, so a nearly vertical sun
        // uses z as up.
        glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        // Looks from the world origin, not from the camera, so the light-space axes stay put while
        // the camera moves. The snapping below needs that fixed grid.
        glm::mat4 view = glm::lookAt(glm::vec3(0), dir, up);
        glm::vec3 lc = glm::vec3(view * glm::vec4(centre, 1));
        float texel = 2 * radius / shadowSize;
        lc.x = std::floor(lc.x / texel) * texel;
        lc.y = std::floor(lc.y / texel) * texel;
        // Depth reaches four radii either way along the light, so casters well outside the visible
        // area towards the sun still land in the map. The near value may be negative, which an
        // orthographic projection allows.
        glm::mat4 proj = glm::ortho(lc.x - radius, lc.x + radius, lc.y - radius, lc.y + radius, -lc.z - radius * 4, -lc.z + radius * 4);
        return proj * view;
    }

    bool Visible(const DrawItem& it, const CameraPass& cam) const {
        // The layer is masked to 0..31 to keep the shift within the mask's width. Layer 5 is seen
        // when bit 5 of the mask (value 32) is set. The pointer tests come first because the later
        // ones dereference the mesh.
        return it.mesh && it.material && !it.mesh->Indices().empty() && (cam.cullingMask >> (it.layer & 31) & 1u);
    }
    // Transparent materials are refused here: instances are drawn in one batch with blending off,
    // and there is no back-to-front sorting inside a batch.
    bool Visible(const InstancedItem& it, const CameraPass& cam) const {
        return it.mesh && it.material && it.models && !it.models->empty() && !it.mesh->Indices().empty() &&
               !it.material->transparent && (cam.cullingMask >> (it.layer & 31) & 1u);
    }
    static WorldBounds Bounds(const DrawItem& it) { return WorldBounds::Of(it.mesh->BoundsMin(), it.mesh->BoundsMax(), it.model); }
    // An item's bounds must enclose all its placements, since the whole batch is culled or drawn
    // together.
    static WorldBounds Bounds(const InstancedItem& it) { return {it.boundsMin, it.boundsMax}; }

    // Streams an item's placements into the instance buffer and points attributes 3..6 of the
    // mesh's vertex array at them (one matrix per instance).
    void BindInstances(const InstancedItem& it, GpuMesh& g) {
        if (!instanceBuffer.vbo) glGenBuffers(1, &instanceBuffer.vbo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer.vbo);
        const auto bytes = static_cast<GLsizeiptr>(it.models->size() * sizeof(glm::mat4));
        if (bytes > instanceBuffer.capacity) {
            // Starts at 64 KiB, room for 1024 matrices of 64 bytes, so small batches do not cause
            // one reallocation after another.
            instanceBuffer.capacity = std::max<GLsizeiptr>(bytes, 64 * 1024);
            glBufferData(GL_ARRAY_BUFFER, instanceBuffer.capacity, nullptr, GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, it.models->data());
        for (int c = 0; c < 4; ++c) {
            glEnableVertexAttribArray(3 + c);
            // A mat4 attribute fills four consecutive locations, one column of 16 bytes each.
            // Divisor 1 moves on once per instance instead of once per vertex. The pointers are
            // stored in the mesh's vertex array, which stays bound for the draw that follows.
            glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4), reinterpret_cast<void*>(sizeof(glm::vec4) * c));
            glVertexAttribDivisor(3 + c, 1);
        }
    }

    // Renders the depth of opaque casters as seen from the sun. The camera's culling mask applies
    // here too, so a layer that camera does not show casts no shadow. Bounds are tested against
    // the light's box and not the camera's view, because an object off screen can throw its shadow
    // into the picture.
    void ShadowPass(const RenderFrame& f, const CameraPass& cam, const glm::mat4& lightVP) {
        EnsureShadowMap();
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glViewport(0, 0, shadowSize, shadowSize);
        // glClear obeys both the scissor rectangle and the depth mask, so both are reset before
        // it.
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        // Both faces are drawn, so an open or one-sided mesh casts a shadow whichever way it faces
        // the sun.
        glDisable(GL_CULL_FACE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pushes stored depths slightly away from the light, more on slopes, so that surfaces do
        // not shadow themselves. This adds to the small bias in the lit shader.
        glPolygonOffset(1.5f, 2.0f);
        glUseProgram(depth.id);
        const Frustum lightBox(lightVP);
        for (const DrawItem& it : f.items) {
            if (!it.castShadows || !Visible(it, cam) || it.material->transparent || !lightBox.Intersects(Bounds(it))) continue;
            GpuMesh& g = Upload(*it.mesh);
            depth.Set("uMvp", lightVP * it.model);
            glBindVertexArray(g.vao);
            glDrawElements(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr);
            ++drawCalls;
        }
        glUseProgram(depthInstanced.id);
        depthInstanced.Set("uLightViewProj", lightVP);
        for (const InstancedItem& it : f.instanced) {
            if (!it.castShadows || !Visible(it, cam) || !lightBox.Intersects(Bounds(it))) continue;
            GpuMesh& g = Upload(*it.mesh);
            BindInstances(it, g);
            glDrawElementsInstanced(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(it.models->size()));
            ++drawCalls;
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
    }

    void Sky(const RenderSettings& s, const CameraPass& cam) {
        const Skybox& box = *s.skybox;
        glEnable(GL_DEPTH_TEST);
        // The sky's depth is exactly 1.0, the same as the cleared buffer, so GL_LESS would reject
        // it everywhere.
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        Program& p = box.panorama ? panorama : sky;
        glUseProgram(p.id);
        // Only the rotation is taken, so the sky stays infinitely far away as the camera moves.
        p.Set("uEyeToWorld", glm::mat3(glm::inverse(cam.view)));
        // For a symmetric perspective projection these inverses are the tangents of the half
        // angles; a 90 degree field of view gives 1. They scale screen positions into view rays.
        p.Set("uTanHalf", glm::vec2(1.0f / cam.projection[0][0], 1.0f / cam.projection[1][1]));
        if (box.panorama) {
            p.Set("uTint", Rgb(box.tint));
            p.Set("uTex", 0);
            Bind(box.panorama.get(), 0);
        } else {
            p.Set("uTop", Rgb(box.top));
            p.Set("uHorizon", Rgb(box.horizon));
            p.Set("uGround", Rgb(box.ground));
            p.Set("uToSun", -glm::normalize(s.sunDirection));
            p.Set("uSunColor", s.sunEnabled ? Rgb(box.sunColor) : glm::vec3(0));
            // A cosine is at most 1, so the threshold 2 hides the disc: even dead centre (1 - 2) *
            // 600 + 0.5 is far below 0 and clamps to 0.
            p.Set("uSunCos", box.sunSize > 0 && s.sunEnabled ? std::cos(box.sunSize) : 2.0f);
        }
        glBindVertexArray(emptyVao);
        // One oversized triangle with corners (-1,-1), (3,-1) and (-1,3), computed from the vertex
        // number, covers the viewport without a vertex buffer.
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++drawCalls;
        glDepthMask(GL_TRUE);
    }

    // The sky goes between the opaque and the transparent meshes: drawn at the far plane behind the
    // depth test, it shades only the pixels nothing covers.
    void SetFrameUniforms(Program& lit, const RenderFrame& f, const CameraPass& cam, const glm::mat4& lightVP) {
        const RenderSettings& s = f.settings;
        glUseProgram(lit.id);
        glm::mat4 viewProj = cam.projection * cam.view;
        lit.Set("uViewProj", viewProj);
        lit.Set("uLightViewProj", lightVP);
        lit.Set("uTex", 0);
        // Stays on a unit of its own even without shadows, because GL does not let a plain sampler
        // and a shadow sampler share one at draw time.
        lit.Set("uShadow", 1);
        lit.Set("uToSun", -glm::normalize(s.sunDirection));
        lit.Set("uSunColor", s.sunEnabled ? Rgb(s.sunColor, s.sunIntensity) : glm::vec3(0));
        lit.Set("uAmbSky", Rgb(s.ambientSky, s.ambientIntensity));
        lit.Set("uAmbGround", Rgb(s.ambientGround, s.ambientIntensity));
        lit.Set("uShadowStrength", s.shadowStrength);
        lit.Set("uCamPos", cam.position);
        lit.Set("uFill", cam.fillLight);
        lit.Set("uFogMode", static_cast<int>(s.fogMode));
        lit.Set("uFogColor", Rgb(s.fogColor));
        lit.Set("uFogParams", glm::vec3(s.fogStart, s.fogEnd, s.fogDensity));
    }

    void SetMaterial(Program& p, const Material& m, bool shadowsOn, bool receiveShadows) {
        p.Set("uUvST", glm::vec4(m.textureScale, m.textureOffset));
        p.Set("uColor", glm::vec4(m.color.r, m.color.g, m.color.b, m.color.a));
        p.Set("uEmission", Rgb(m.emission));
        p.Set("uLit", m.lit ? 1 : 0);
        // Needs both sides to agree: the pass has a shadow map and the item wants to receive
        // shadows.
        p.Set("uShadowOn", shadowsOn && receiveShadows ? 1 : 0);
        Bind(m.texture.get(), 0);
    }

    // Draws one camera's view: culls and sorts, then opaque items, instanced batches, late opaque
    // items, sky, and transparent items last.
    void DrawItems(const RenderFrame& f, const CameraPass& cam, bool shadowsOn, const glm::mat4& lightVP, const Skybox* skybox) {
        SetFrameUniforms(litInstanced, f, cam, lightVP);
        SetFrameUniforms(lit, f, cam, lightVP);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowsOn ? shadowTex : 0);

        const Frustum view(cam.projection * cam.view);
        std::vector<const DrawItem*> opaque, transparent;
        // Distances are stored by position in f.items, and the lists hold pointers into that
        // vector, so it must not change during the call. Slots of culled items stay 0 and are not
        // read.
        std::vector<float> order(f.items.size());
        for (const DrawItem& it : f.items) {
            if (!Visible(it, cam)) continue;
            WorldBounds b = Bounds(it);
            if (!view.Intersects(b)) continue;
            // Merged level geometry sits at the origin: its own centre says how far it is.
            order[static_cast<std::size_t>(&it - f.items.data())] = glm::length(b.Centre() - cam.position);
            (it.material->transparent ? transparent : opaque).push_back(&it);
        }
        auto distance = [&](const DrawItem* it) { return order[static_cast<std::size_t>(it - f.items.data())]; };
        // Blending needs far to near. The stable sort keeps items at equal distance in submission
        // order, so they do not swap from frame to frame.
        std::stable_sort(transparent.begin(), transparent.end(), [&](auto* a, auto* b) { return distance(a) > distance(b); });
        // Near to far, so hidden fragments fail the depth test before shading.
        std::stable_sort(opaque.begin(), opaque.end(), [&](auto* a, auto* b) {
            // The explicit draw order wins over distance; distance only decides within the same
            // order.
            return a->drawOrder != b->drawOrder ? a->drawOrder < b->drawOrder : distance(a) < distance(b);
        });

        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        auto draw = [&](const DrawItem& it) {
            const Material& m = *it.material;
            GpuMesh& g = Upload(*it.mesh);
            glm::mat3 vm = glm::mat3(cam.view * it.model);
            if (m.doubleSided) {
                glDisable(GL_CULL_FACE);
            } else {
                glEnable(GL_CULL_FACE);
                // A mirroring transform, such as a scale of (-1, 1, 1) with determinant -1,
                // reverses the winding of triangles, so the front face is switched or culling
                // would remove the wrong side.
                glFrontFace(glm::determinant(vm) < 0 ? GL_CW : GL_CCW);
            }
            // Set on each draw because this lambda also runs after the instanced and sky passes,
            // which leave other programs current.
            glUseProgram(lit.id);
            lit.Set("uModel", it.model);
            // Normals need the inverse transpose to stay perpendicular under uneven scale:
            // stretching x by 2 halves the normal's x. The shader normalises the length.
            lit.Set("uNormalMat", glm::transpose(glm::inverse(glm::mat3(it.model))));
            SetMaterial(lit, m, shadowsOn, it.receiveShadows);
            glBindVertexArray(g.vao);
            glDrawElements(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr);
            ++drawCalls;
        };
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        // The list is sorted by draw order, so this is a clean split: orders of 0 and below go
        // before the instanced batches, positive ones after.
        auto late = std::find_if(opaque.begin(), opaque.end(), [](const DrawItem* it) { return it->drawOrder > 0; });
        for (auto it = opaque.begin(); it != late; ++it) draw(**it);
        // Instanced props after the merged geometry that hides most of their pixels, and before
        // the items asked to come late (ground under everything).
        glUseProgram(litInstanced.id);
        for (const InstancedItem& it : f.instanced) {
            if (!Visible(it, cam) || !view.Intersects(Bounds(it))) continue;
            const Material& m = *it.material;
            GpuMesh& g = Upload(*it.mesh);
            // One winding serves the whole batch, so single-sided instanced meshes need placements
            // that do not mirror.
            if (m.doubleSided) glDisable(GL_CULL_FACE);
            else glEnable(GL_CULL_FACE), glFrontFace(GL_CCW);
            SetMaterial(litInstanced, m, shadowsOn, it.receiveShadows);
            BindInstances(it, g);
            glDrawElementsInstanced(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(it.models->size()));
            ++drawCalls;
        }
        for (auto it = late; it != opaque.end(); ++it) draw(**it);
        if (skybox) {
            Sky(f.settings, cam);
            glUseProgram(lit.id);
        }
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_BLEND);
        // Alpha has its own factors so that an opaque target stays opaque: source alpha 0.25 over
        // 1 gives 0.25 + 0.75 = 1, where the colour factors would give 0.0625 + 0.75 = 0.8125.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent surfaces are still tested against opaque depth but do not write their own,
        // so they cannot hide one another.
        glDepthMask(GL_FALSE);
        for (const DrawItem* it : transparent) draw(*it);
        // Must be restored, because the next camera's depth clear would have no effect with the
        // mask off.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }

    // Draws the painter's ImGui lists over the finished frame. It sets the viewport to the full
    // target, since the last camera may have left a smaller one.
    void Overlay(const Painter2D& painter, int w, int h) {
        const auto* data = static_cast<const ImDrawData*>(painter.DrawData());
        if (!data || data->CmdListsCount == 0) return;
        if (!uiVao) {
            glGenVertexArrays(1, &uiVao);
            glGenBuffers(1, &uiVbo);
            glGenBuffers(1, &uiEbo);
            glBindVertexArray(uiVao);
            glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiEbo);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
            glEnableVertexAttribArray(2);
            // Colours are packed as four bytes; normalising maps 0..255 to 0..1.
            glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert), reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
        }
        glViewport(0, 0, w, h);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_CULL_FACE);
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_SCISSOR_TEST);
        glUseProgram(ui.id);
        // The painter lays out in its own size; stretch it over the target.
        glm::vec2 size = painter.Size();
        // Top is 0 and bottom is size.y, which turns the painter's downward y into GL's upward
        // one.
        ui.Set("uProj", glm::ortho(0.0f, size.x, size.y, 0.0f, -1.0f, 1.0f));
        ui.Set("uTex", 0);
        float sx = w / size.x, sy = h / size.y;
        glBindVertexArray(uiVao);
        glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiEbo);
        for (int n = 0; n < data->CmdListsCount; ++n) {
            const ImDrawList* list = data->CmdLists[n];
            // Each list replaces the buffers' contents, so the offsets in its commands count from
            // the start of that list.
            glBufferData(GL_ARRAY_BUFFER, list->VtxBuffer.Size * static_cast<GLsizeiptr>(sizeof(ImDrawVert)), list->VtxBuffer.Data, GL_STREAM_DRAW);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, list->IdxBuffer.Size * static_cast<GLsizeiptr>(sizeof(ImDrawIdx)), list->IdxBuffer.Data, GL_STREAM_DRAW);
            for (const ImDrawCmd& cmd : list->CmdBuffer) {
                if (cmd.UserCallback || cmd.ElemCount == 0) continue;
                // Clip rectangles are cut to the painter's area, and empty ones are skipped, since
                // glScissor rejects negative sizes.
                float x0 = std::max(cmd.ClipRect.x, 0.0f), y0 = std::max(cmd.ClipRect.y, 0.0f);
                float x1 = std::min(cmd.ClipRect.z, size.x), y1 = std::min(cmd.ClipRect.w, size.y);
                if (x1 <= x0 || y1 <= y0) continue;
                // Scissor boxes count from the bottom in target pixels. For a 1280x720 painter on
                // a 2560x1440 target, a clip from (100, 50) to (300, 150) becomes x 200, y (720 -
                // 150) * 2 = 1140, width 400, height 200.
                glScissor(static_cast<GLint>(x0 * sx), static_cast<GLint>((size.y - y1) * sy),
                          static_cast<GLsizei>((x1 - x0) * sx + 0.5f), static_cast<GLsizei>((y1 - y0) * sy + 0.5f));
                // The texture id is used as a Texture pointer, so that texture must still be alive
                // when the frame is rendered.
                Bind(static_cast<const Texture*>(cmd.GetTexID()), 0);
                // The base vertex is added to each index, which lets 16-bit indices reach vertices
                // beyond 65535 in a long list.
                glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount),
                                         sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                                         reinterpret_cast<void*>(cmd.IdxOffset * sizeof(ImDrawIdx)), static_cast<GLint>(cmd.VtxOffset));
                ++drawCalls;
            }
        }
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);
    }
};

// Makes no GL calls, so a renderer can be constructed before there is a context.
GlRenderer::GlRenderer() : impl(std::make_unique<Impl>()) {}

GlRenderer::~GlRenderer() {
    // GPU objects go with the context; the window destroys it after the renderer.
}

// Needs a current GL context. Calling it again after success does nothing. Building stops at the
// first program that fails, and its log goes into *error when that is given.
bool GlRenderer::Init(std::string* error) {
    if (impl->ready) return true;
    // Versions are encoded as major times ten plus minor, so 33 is 3.3.
    if (epoxy_gl_version() < 33) {
        if (error) *error = "OpenGL 3.3 or later is required, context has " + std::to_string(epoxy_gl_version());
        return false;
    }
    std::string log;
    const std::string litPlain = Variant(litVs, false), litInst = Variant(litVs, true);
    const std::string depthPlain = Variant(depthVs, false), depthInst = Variant(depthVs, true);
    if (!impl->lit.Build(litPlain.c_str(), litFs, log) || !impl->depth.Build(depthPlain.c_str(), depthFs, log) ||
        !impl->litInstanced.Build(litInst.c_str(), litFs, log) || !impl->depthInstanced.Build(depthInst.c_str(), depthFs, log) ||
        !impl->sky.Build(skyVs, skyFs, log) || !impl->panorama.Build(skyVs, panoramaFs, log) ||
        !impl->ui.Build(uiVs, uiFs, log)) {
        if (error) *error = "shader build failed: " + log;
        return false;
    }
    glGenVertexArrays(1, &impl->emptyVao);
    impl->ready = true;
    return true;
}

// Only records the size, limited to 256..8192 (100 becomes 256); the texture is reallocated in the
// next frame that draws shadows.
void GlRenderer::SetShadowMapSize(int pixels) { impl->shadowSize = std::clamp(pixels, 256, 8192); }

// Counts shadow, scene, sky and overlay draws since the start of the last Render; an instanced
// batch counts as one however many copies it holds.
int GlRenderer::DrawCallsLastFrame() const { return impl->drawCalls; }

// Does nothing until Init has succeeded. With no cameras the result is black with just the overlay
// on it.
void GlRenderer::Render(const RenderFrame& f, int width, int height) {
    if (!impl->ready) return;
    // The lower limit keeps the target valid when the given size is zero, and the ratios taken
    // from it stay above zero.
    width = std::clamp(width, 1, 16384);
    height = std::clamp(height, 1, 16384);
    impl->drawCalls = 0;
    impl->ReleaseDead();
    impl->EnsureTarget(width, height);

    const RenderSettings& s = f.settings;
    // There is a single shadow map, fitted to the first camera, so the other cameras are drawn
    // without shadows.
    bool shadowsOn = s.shadows && s.sunEnabled && s.shadowStrength > 0 && !f.cameras.empty();
    glm::mat4 lightVP(1);
    if (shadowsOn) {
        lightVP = impl->LightMatrix(s, f.cameras.front());
        impl->ShadowPass(f, f.cameras.front(), lightVP);
    }

    // ShadowPass left its own framebuffer and viewport set, so the target is bound again before
    // any colour is cleared.
    glBindFramebuffer(GL_FRAMEBUFFER, impl->fbo);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // When the first camera clears the whole target anyway, the extra black clear is skipped.
    // Otherwise pixels outside the viewports would keep the previous frame's content.
    const bool firstCoversAll = !f.cameras.empty() && f.cameras[0].viewport == glm::vec4(0, 0, 1, 1) &&
                                (f.cameras[0].clear == CameraClear::Skybox || f.cameras[0].clear == CameraClear::SolidColor);
    if (!firstCoversAll) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    for (const CameraPass& cam : f.cameras) {
        // Viewports are fractions of the target measured from the bottom left: (0.5, 0, 0.5, 1) at
        // 1280x720 gives x 640, y 0, 640 wide and 720 high.
        GLint x = static_cast<GLint>(cam.viewport.x * width), y = static_cast<GLint>(cam.viewport.y * height);
        GLsizei w = static_cast<GLsizei>(cam.viewport.z * width), h = static_cast<GLsizei>(cam.viewport.w * height);
        if (w <= 0 || h <= 0) continue;
        glViewport(x, y, w, h);
        // glClear ignores the viewport, so the scissor is what keeps this camera's clear off its
        // neighbours.
        glScissor(x, y, w, h);
        glEnable(GL_SCISSOR_TEST);
        switch (cam.clear) {
        case CameraClear::Skybox:
        case CameraClear::SolidColor:
            // Skybox mode clears to the background colour as well, so that colour is what shows
            // when no skybox is set.
            glClearColor(cam.background.r, cam.background.g, cam.background.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClear::DepthOnly: glClear(GL_DEPTH_BUFFER_BIT); break;
        case CameraClear::Nothing: break;
        }
        glDisable(GL_SCISSOR_TEST);
        // The first camera is recognised by its address, so the loop has to go by reference; a
        // copy would not match.
        impl->DrawItems(f, cam, shadowsOn && &cam == &f.cameras.front(), lightVP,
                        cam.clear == CameraClear::Skybox && s.skybox ? s.skybox.get() : nullptr);
    }
    if (f.overlay) impl->Overlay(*f.overlay, width, height);
    glBindVertexArray(0);
}

// Copies the target to the window's framebuffer pixel for pixel, without scaling, and does nothing
// before the first Render. It does not swap the window's buffers.
void GlRenderer::Present() {
    if (!impl->fbo) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, impl->fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, impl->width, impl->height, 0, 0, impl->width, impl->height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Reads the off-screen target and not the window, so it does not depend on Present. Returns
// nothing before the first Render.
std::optional<Image> GlRenderer::ReadPixels() {
    if (!impl->fbo) return std::nullopt;
    Image img(impl->width, impl->height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, impl->fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, impl->width, impl->height, GL_RGBA, GL_UNSIGNED_BYTE, img.Pixels().data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL returns the bottom row first, while images here are stored top row first.
    img.FlipVertically();
    for (std::size_t i = 3; i < img.Pixels().size(); i += 4) img.Pixels()[i] = 255; // the screen is opaque
    return img;
}

// The result still needs Init with a current context before it can draw.
std::unique_ptr<Renderer> CreateGlRenderer() { return std::make_unique<GlRenderer>(); }

} // namespace platform
