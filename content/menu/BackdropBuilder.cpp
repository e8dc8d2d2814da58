/*
 * Furnishes and lights the menu's 3D room: BuildBackdrop sets fog, ambient light and shadow range,
 * then creates the light, the main camera, the floor, the wall and the props. It takes nothing but
 * the scene from MenuBuild and stores nothing back, so it does not depend on what the other
 * builders have filled in. Lamp assembles one hanging lamp from primitives, and ConcreteTexture
 * supplies the floor's picture.
 */
#include "content/menu/BackdropBuilder.h"

#include "content/prefabs/SoldierPrefab.h"
#include "platform/audio/AudioListener.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Texture.h"
#include "platform/scene/Scene.h"

#include <cstdint>

using namespace menubuild;
using platform::Color;
using platform::PrimitiveType;
using platform::Scene;

namespace {

// Painted on the first call and kept in the static pointer, so later calls share one texture. The
// noise comes from the pixel's coordinates alone, so the picture is the same in each run.
std::shared_ptr<platform::Texture> ConcreteTexture() {
    static std::shared_ptr<platform::Texture> texture;
    if (texture) return texture;
    platform::Image img(128, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            // The casts come before the products because int would overflow from x = 30 on (30 *
            // 73856093 is above 2147483647), while unsigned arithmetic wraps.
            const std::uint32_t h =
                (static_cast<std::uint32_t>(x) * 73856093u) ^ (static_cast<std::uint32_t>(y) * 19349663u);
            // The top byte of the mixed hash, 0 to 255, becomes 0 to 1, so a slab's grey runs from
            // 0.27 to 0.33 against 0.16 in the seams.
            const float n = float((h * 2654435761u) >> 24) / 255.0f;
            const bool seam = x % 64 == 0 || y % 64 == 0;
            const float v = seam ? 0.16f : 0.27f + 0.06f * n;
            img.SetPixel(x, y, Color(v, v * 1.02f, v * 0.98f));
        }
    texture = std::make_shared<platform::Texture>(img);
    return texture;
}

void Lamp(Scene& s, const char* name, glm::vec3 at) {
    Object& lamp = s.CreateObject(name);
    lamp.transform().SetPosition(at);
    Part(s, lamp, PrimitiveType::Cylinder, "Cord", {0, 1.0f, 0}, {0.02f, 1.0f, 0.02f}, Color(0.05f, 0.05f, 0.05f));
    Object& shade =
        Part(s, lamp, PrimitiveType::Cone, "Shade", {0, 0, 0}, {0.55f, 0.3f, 0.55f}, Color(0.12f, 0.13f, 0.12f));
    (void)shade;
    Object& bulb = Part(s, lamp, PrimitiveType::Sphere, "Bulb", {0, -0.02f, 0}, glm::vec3(0.16f), Color(1, 0.9f, 0.7f));
    auto& bulbMaterial = bulb.GetComponent<platform::MeshRenderer>()->material();
    // Emission makes the bulb look lit. Lamp adds no Light component, so the soldier and crates
    // are lit by "Menu Light" and the ambient colours.
    bulbMaterial.emission = Color(1.0f, 0.85f, 0.55f);
    Object& beam = Part(s, lamp, PrimitiveType::Cone, "Beam", {0, -1.5f, 0}, {2.2f, 3.0f, 2.2f},
                        Color(1.0f, 0.85f, 0.55f, 0.035f));
    auto& beamMaterial = beam.GetComponent<platform::MeshRenderer>()->material();
    // The beam colour's alpha of 0.035 counts only with blending on; unlit keeps the haze even,
    // and double-sided draws the cone's far wall too.
    beamMaterial.transparent = true;
    beamMaterial.lit = false;
    beamMaterial.doubleSided = true;
}

} // namespace

void BuildBackdrop(MenuBuild& build) {
    Scene& scene = build.scene;
    platform::RenderSettings& rs = platform::RenderSettings::Active();
    // Linear fog begins behind the front crate, about 5.4 units from the camera, and has reached
    // about a fifth at the back wall: (9.4 - 6) / (22 - 6) = 0.21.
    rs.fogMode = platform::FogMode::Linear;
    rs.fogColor = Color(0.035f, 0.04f, 0.04f);
    rs.fogStart = 6;
    rs.fogEnd = 22;
    rs.ambientSky = Color(0.20f, 0.22f, 0.24f);
    rs.ambientGround = Color(0.08f, 0.08f, 0.07f);
    rs.shadowDistance = 12;

    Object& sun = scene.CreateObject("Menu Light");
    // The object has not been moved from the origin, so the point it looks at equals its
    // direction. Setting a position before this call would change the aim.
    sun.transform().LookAt(glm::normalize(glm::vec3(-0.35f, -1.0f, 0.55f)));
    auto& light = sun.AddComponent<platform::Light>();
    light.color = {1.0f, 0.88f, 0.70f, 1};
    light.intensity = 1.25f;

    Object& cam = scene.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().SetPosition({-0.1f, 1.45f, -1.9f});
    cam.transform().LookAt({0.75f, 1.05f, 3.0f});
    auto& camera = cam.AddComponent<platform::Camera>();
    camera.fieldOfView = 52;
    camera.clearFlags = platform::CameraClear::SolidColor;
    camera.backgroundColor = {0.03f, 0.035f, 0.035f, 1};
    camera.cullingMask = ~(1 << menubuild::kGunLayer);
    cam.AddComponent<platform::AudioListener>();

    Object& floor = platform::CreatePrimitive(scene, PrimitiveType::Plane, "Floor", Color::White());
    floor.transform().SetLocalScale({3, 1, 3});
    auto& fm = floor.GetComponent<platform::MeshRenderer>()->material();
    fm.texture = ConcreteTexture();
    fm.textureScale = {10, 10};
    Object& wall = platform::CreatePrimitive(scene, PrimitiveType::Box, "BackWall", Color(0.16f, 0.17f, 0.16f));
    wall.transform().SetPosition({0, 3, 7.5f});
    wall.transform().SetLocalScale({20, 6, 0.4f});
    // Ribs stand at x = -7.5 to 7.5 in steps of 3. Their backs reach z = 7.35, just inside the
    // wall's front face at 7.3, so no gap shows.
    for (int i = 0; i < 6; ++i) {
        Object& rib = platform::CreatePrimitive(scene, PrimitiveType::Box, "WallRib", Color(0.11f, 0.12f, 0.11f));
        rib.transform().SetPosition({-7.5f + 3.0f * float(i), 3, 7.2f});
        rib.transform().SetLocalScale({0.3f, 6, 0.3f});
    }
    // Each centre height fits its crate's size: 0.5 puts a 1.0 crate on the floor, and 1.45 rests
    // the 0.9 one on top of the first two. A changed scale needs a new height.
    const struct {
        glm::vec3 pos, scale;
        float yaw;
        Color c;
    } crates[] = {
        {{-1.6f, 0.5f, 4.6f}, glm::vec3(1.0f), 12, Color(0.30f, 0.33f, 0.22f)},
        {{-2.7f, 0.5f, 5.4f}, glm::vec3(1.0f), -18, Color(0.27f, 0.30f, 0.20f)},
        {{-2.1f, 1.45f, 5.0f}, glm::vec3(0.9f), 30, Color(0.33f, 0.35f, 0.24f)},
        {{3.3f, 0.45f, 4.8f}, glm::vec3(0.9f), -8, Color(0.30f, 0.33f, 0.22f)},
        {{0.2f, 0.35f, 3.4f}, {1.3f, 0.7f, 0.7f}, 4, Color(0.22f, 0.24f, 0.17f)},
    };
    for (const auto& c : crates) {
        Object& o = platform::CreatePrimitive(scene, PrimitiveType::Box, "Crate", c.c);
        o.transform().SetPosition(c.pos);
        o.transform().SetLocalScale(c.scale);
        o.transform().SetEulerAngles({0, c.yaw, 0});
    }
    for (int i = 0; i < 2; ++i) {
        Object& barrel =
            platform::CreatePrimitive(scene, PrimitiveType::Cylinder, "Barrel", Color(0.22f, 0.26f, 0.18f));
        barrel.transform().SetPosition({2.6f + 0.7f * float(i), 0.45f, 5.8f - 0.2f * float(i)});
        barrel.transform().SetLocalScale({0.6f, 0.45f, 0.6f});
    }
    // A rifle laid on the crate in front.
    Object& gun = scene.CreateObject("DisplayGun");
    // Rolled by 90 degrees, the rifle lies on its side: 0.74 less half the receiver's 0.08 width
    // is 0.70, the top of the front crate (0.35 + 0.35).
    gun.transform().SetPosition({0.1f, 0.74f, 3.3f});
    gun.transform().SetEulerAngles({0, 100, 90});
    const Color black(0.07f, 0.07f, 0.07f);
    Part(scene, gun, PrimitiveType::Box, "Receiver", {0, 0, 0}, {0.08f, 0.1f, 0.5f}, black);
    Part(scene, gun, PrimitiveType::Cylinder, "Barrel", {0, 0.01f, 0.48f}, {0.035f, 0.24f, 0.035f}, black, {90, 0, 0});
    Part(scene, gun, PrimitiveType::Box, "Stock", {0, -0.02f, -0.38f}, {0.06f, 0.13f, 0.28f},
         Color(0.35f, 0.28f, 0.18f));
    Part(scene, gun, PrimitiveType::Box, "Magazine", {0, -0.13f, 0.1f}, {0.05f, 0.18f, 0.09f}, black, {14, 0, 0});
    // The articulated soldier of the missions, on our side, at ease under the lamps.
    Object& soldier = platform::Instantiate(*prefabs::Soldier(1).GetChild(0), {1.05f, 0.0f, 3.1f},
                                            glm::quat(glm::radians(glm::vec3(0.0f, 200.0f, 0.0f))));
    // The copy is made from the prefab's first child, not its root, so that child has to exist;
    // the copy gets its own name here.
    soldier.name = "Soldier";
    Lamp(scene, "LampLeft", {-0.2f, 3.4f, 4.3f});
    Lamp(scene, "LampRight", {1.9f, 3.6f, 4.5f});
}
