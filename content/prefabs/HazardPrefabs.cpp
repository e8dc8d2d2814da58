/*
 * Assembles the hazard templates from coloured primitives, trigger volumes and gameplay
 * components. Each builder keeps its result in a function-local static filled by a lambda, so the
 * tree is made on the first call and later calls return the same object. Gameplay components hold
 * pointers to objects of their own tree, so those children are made before the pointers are set.
 * The two security cameras share one helper for the head, and through it the first camera built
 * also creates and registers the burnt texture.
 */
#include "content/prefabs/HazardPrefabs.h"

#include "content/prefabs/PrefabParts.h"

#include "game/hazards/AlarmButton.h"
#include "game/hazards/ArrowTest.h"
#include "game/hazards/BombAction.h"
#include "game/hazards/CCTVCamera.h"
#include "game/hazards/CCTVFOV.h"
#include "game/hazards/CameraSweep.h"
#include "game/hazards/EscapePoint.h"
#include "game/hazards/GasCloud.h"
#include "game/hazards/OnAndOff.h"
#include "game/hazards/ViewCone.h"
#include "platform/anim/AnimationController.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Image.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/TextureAssets.h"

#include <cmath>
#include <cstdint>

namespace prefabs {
namespace {

using platform::Color;
using platform::Object;
using platform::PrimitiveType;

// The hazards' palette: painted steel, dark metal, warning colours and lamps.
const Color kSteel(0.62f, 0.64f, 0.66f), kDarkMetal(0.2f, 0.21f, 0.23f), kOffWhite(0.86f, 0.86f, 0.82f);
const Color kWarnYellow(0.95f, 0.74f, 0.12f), kWarnRed(0.78f, 0.12f, 0.1f), kBlack(0.06f, 0.06f, 0.07f);
const Color kOlive(0.36f, 0.38f, 0.22f), kTan(0.76f, 0.68f, 0.5f), kPad(0.27f, 0.28f, 0.3f);

// Adds a box that reports overlaps instead of blocking movement. Size and centre are in the
// object's own units, so they hold as written only on an unscaled object; the callers pass roots
// and the FOV child, which keep a scale of 1.
platform::BoxCollider& Volume(Object& o, glm::vec3 size, glm::vec3 centre) {
    auto& box = o.AddComponent<platform::BoxCollider>();
    box.size = size;
    box.center = centre;
    box.isTrigger = true;
    return box;
}

// Adds a source that does not start by itself; something has to play it. A spatialBlend of 1 makes
// the sound fully positional, fading between the two distances.
platform::AudioSource& Sound(Object& o, const char* clip, bool loop) {
    auto& s = o.AddComponent<platform::AudioSource>();
    s.SetClipName(clip);
    s.loop = loop;
    s.playOnAwake = false;
    s.spatialBlend = 1.0f;
    s.minDistance = 2.0f;
    s.maxDistance = 60.0f;
    return s;
}

// The camera head, its field of view and view cone, under `mount` at `at`, tilted down `pitch`.
void CameraHead(Object& mount, glm::vec3 at, float pitch) {
    // The parts, the detection volume and the visible cone hang from the head, so a single turn of
    // the head carries them together.
    Object& head = mount.CreateChild("Head");
    head.transform().SetLocalPosition(at);
    head.transform().SetLocalEulerAngles({pitch, 0.0f, 0.0f});
    auto& anim = head.AddComponent<platform::AnimationController>();
    // The states go into the machine before CameraSweep is added. `anim` is used again further
    // down, after more components have joined the head, so a component's address must stay put
    // while others are added.
    CameraSweep::AddStates(anim.machine(), 9.0f);
    head.AddComponent<CameraSweep>();
    head.AddComponent<platform::BoxCollider>().size = {0.4f, 0.4f, 0.75f};
    Sound(head, "Explosion", false);

    // These statics are made once, so both camera templates draw with the same materials.
    static const auto housing = Paint(kOffWhite), hood = Paint(kSteel), dark = Paint(kDarkMetal);
    static const auto glass = Paint(Color(0.1f, 0.16f, 0.3f), Color(0.05f, 0.12f, 0.3f));
    static const auto led = Paint(Color(1.0f, 0.1f, 0.05f), Color(0.9f, 0.05f, 0.02f), "Unlit/Color");
    Object& body = Part(head, "Housing", PrimitiveType::Box, housing, {0, 0, 0}, {0.34f, 0.3f, 0.66f});
    Part(head, "Hood", PrimitiveType::Box, hood, {0, 0.18f, 0.06f}, {0.42f, 0.05f, 0.8f});
    Part(head, "LensRing", PrimitiveType::Cylinder, dark, {0, -0.01f, 0.35f}, {0.22f, 0.04f, 0.22f}, {90, 0, 0});
    Part(head, "Lens", PrimitiveType::Sphere, glass, {0, -0.01f, 0.37f}, {0.15f, 0.15f, 0.08f});
    Part(head, "Swivel", PrimitiveType::Cylinder, dark, {0, 0.25f, -0.12f}, {0.1f, 0.08f, 0.1f});
    Object& light = Part(head, "StatusLight", PrimitiveType::Sphere, led, {0.12f, 0.08f, 0.33f}, glm::vec3(0.045f), {}, false);

    Object& view = head.CreateChild("FOV");
    // The volume is 9 long and centred 5.6 ahead, so it covers 1.1 to 10.1 along the head's axis.
    // For the pole camera, 3.2 high and tilted 16 degrees, that axis is 3.2 - 5.6 * sin 16 = 1.66
    // above the ground at the centre and about 0.42 at the far end.
    view.transform().SetLocalPosition({0.0f, 0.0f, 5.6f});
    Volume(view, {5.0f, 3.6f, 9.0f}, {0, 0, 0});
    auto& fov = view.AddComponent<CCTVFOV>();
    fov.audioSource = &Sound(view, "DetectionBeep", true);
    fov.anim = &anim;
    // The cone's apex at the lens, its base 10 ahead.
    auto cone = std::make_shared<platform::Material>();
    cone->SetShader("Unlit/Transparent");
    cone->color = Color(0.55f, 0.85f, 1.0f, 0.16f);
    // At -0.6 in the FOV's frame the cone's centre is 5.0 ahead of the head, and a length of 10
    // makes it run from 0 to 10. The -90 turn sends the tip back to the lens and makes local z the
    // height, so the base is 6 wide and 4.4 high. It is a drawn shape; the trigger is the box
    // above, 5 wide and 3.6 high.
    Object& coneObject = Part(view, "ViewCone", PrimitiveType::Cone, cone, {0, 0, -0.6f}, {6.0f, 10.0f, 4.4f}, {-90, 0, 0}, false);
    coneObject.AddComponent<ViewCone>().fieldOfView = &fov;

    auto& camera = head.AddComponent<CCTVCamera>();
    // The camera gets the whole FOV object, while `cameraMaterial` takes the housing's renderer
    // rather than a material, and `cameraSprite` the status light.
    camera.fov = &view;
    camera.cameraSprite = &light;
    camera.cameraMaterial = body.GetComponent<platform::MeshRenderer>();
    camera.camTexture = BurntTexture();
}

}  // namespace

std::shared_ptr<platform::Texture> BurntTexture() {
    static const std::shared_ptr<platform::Texture> texture = [] {
        constexpr int n = 64;
        platform::Image image(n, n);
        // Soot over scorched paint: two octaves of hashed value noise, darkest in blotches.
        auto hash = [](int x, int y) {
            // Unsigned arithmetic wraps by definition, so these large products mix the bits
            // without undefined overflow. The same cell gives the same value on each run, which
            // keeps the picture identical.
            std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
            h = (h ^ (h >> 13)) * 1274126177u;
            // The low 16 bits over 65535 give a value from 0 to 1, both ends included.
            return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
        };
        auto smooth = [&](float x, float y, int cell) {
            // Blends the values at the four corners of the cell holding the pixel. For x = 24 and
            // a cell of 16, x0 is 1 and fx is 0.5, halfway between columns 1 and 2. At the far
            // edge x0 + 1 lies beyond the picture, which is fine because corner values are
            // computed, not read from a table.
            const int x0 = static_cast<int>(x) / cell, y0 = static_cast<int>(y) / cell;
            const float fx = std::fmod(x, float(cell)) / cell, fy = std::fmod(y, float(cell)) / cell;
            const float a = hash(x0, y0), b = hash(x0 + 1, y0), c = hash(x0, y0 + 1), d = hash(x0 + 1, y0 + 1);
            return (a * (1 - fx) + b * fx) * (1 - fy) + (c * (1 - fx) + d * fx) * fy;
        };
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // The weights add up to 1, so v stays between 0 and 1. Cells of 16 make the large
                // blotches, cells of 4 the grain on them.
                const float v = 0.65f * smooth(float(x), float(y), 16) + 0.35f * smooth(float(x), float(y), 4);
                // Up to 0.45 the value is flat at 0.08, and above that it rises from the same
                // 0.08, so no step shows at the threshold: v = 0.65 gives 0.08 + 0.2 * 0.7 = 0.22,
                // v = 1 gives 0.465.
                const float soot = v < 0.45f ? 0.08f : 0.08f + (v - 0.45f) * 0.7f;
                // More red and less blue turn the grey brown: 0.22 becomes 0.275, 0.231 and 0.198.
                // The largest result, 0.465 * 1.25 = 0.58, stays below 1.
                image.SetPixel(x, y, Color(soot * 1.25f, soot * 1.05f, soot * 0.9f));
            }
        auto t = std::make_shared<platform::Texture>(std::move(image));
        // Registered inside the static's initialiser, so this runs once and not before the first
        // call. A lookup of the name needs a camera template to be built, or this function to be
        // called, beforehand.
        platform::TextureAssets::Register("cctv_burnt", t);
        return t;
    }();
    return texture;
}

const Object& SecurityCamera() {
    static const std::unique_ptr<Object> camera = [] {
        auto root = Object::CreateDetached("CCTV");
        static const auto steel = Paint(kSteel), dark = Paint(kDarkMetal), stripe = Paint(kWarnYellow);
        Part(*root, "Base", PrimitiveType::Box, dark, {0, 0.05f, 0}, {0.5f, 0.1f, 0.5f});
        Object& pole = Part(*root, "Pole", PrimitiveType::Cylinder, steel, {0, 1.7f, 0}, {0.14f, 1.7f, 0.14f});
        // The cylinder is 2 tall before scaling, so the pole's 1.7 scale, centred at 1.7, reaches
        // from the ground to 3.4. The collider is given in the same unscaled units and grows with
        // the pole.
        pole.AddComponent<platform::BoxCollider>().size = {1, 2, 1};
        Part(*root, "Band", PrimitiveType::Cylinder, stripe, {0, 0.5f, 0}, {0.16f, 0.12f, 0.16f});
        Part(*root, "Arm", PrimitiveType::Box, dark, {0, 3.42f, 0.28f}, {0.08f, 0.08f, 0.6f});
        Part(*root, "Junction", PrimitiveType::Box, dark, {0, 3.1f, 0.0f}, {0.2f, 0.3f, 0.12f});
        // With this position and tilt the swivel's centre comes to about y 3.47 and z 0.55, at the
        // end of the arm, which stops at z 0.58. Move the arm and the head together.
        CameraHead(*root, {0.0f, 3.2f, 0.6f}, 16.0f);
        return root;
    }();
    return *camera;
}

const Object& WallCamera() {
    static const std::unique_ptr<Object> camera = [] {
        // Shares the root name and the "Head" / "FOV" paths with the pole camera, so lookups by
        // path fit either one. The origin is at ground level, on the wall.
        auto root = Object::CreateDetached("CCTV");
        static const auto dark = Paint(kDarkMetal), steel = Paint(kSteel);
        Part(*root, "WallPlate", PrimitiveType::Box, steel, {0, 3.4f, 0}, {0.3f, 0.4f, 0.05f});
        Part(*root, "Bracket", PrimitiveType::Box, dark, {0, 3.45f, 0.22f}, {0.07f, 0.07f, 0.42f});
        Part(*root, "Brace", PrimitiveType::Box, dark, {0, 3.28f, 0.14f}, {0.05f, 0.05f, 0.34f}, {-35, 0, 0});
        // From 3.25 up, the steeper 18 degrees bring the view axis down to about 0.13 above the
        // ground at the volume's far end.
        CameraHead(*root, {0.0f, 3.25f, 0.5f}, 18.0f);
        return root;
    }();
    return *camera;
}

const Object& AlarmSwitchBox() {
    static const std::unique_ptr<Object> box = [] {
        auto root = Object::CreateDetached("AlarmSwitch");
        static const auto post = Paint(kDarkMetal), red = Paint(kWarnRed), yellow = Paint(kWarnYellow), black = Paint(kBlack);
        static const auto button = Paint(Color(1.0f, 0.2f, 0.12f), Color(0.5f, 0.05f, 0.02f));
        static const auto lamp = Paint(Color(1.0f, 0.55f, 0.1f), Color(0.9f, 0.4f, 0.05f), "Unlit/Color");
        Part(*root, "Post", PrimitiveType::Box, post, {0, 0.6f, 0}, {0.1f, 1.2f, 0.1f});
        Part(*root, "Foot", PrimitiveType::Box, post, {0, 0.03f, 0}, {0.4f, 0.06f, 0.4f});
        Part(*root, "Housing", PrimitiveType::Box, red, {0, 1.4f, 0.04f}, {0.42f, 0.52f, 0.18f});
        // The layers step forward so that no two faces share a plane: the housing's front is at z
        // 0.13, the plate's at 0.145, the stripes' at 0.1495, and the button stands out to 0.22.
        Part(*root, "Plate", PrimitiveType::Box, yellow, {0, 1.4f, 0.135f}, {0.32f, 0.38f, 0.02f});
        Part(*root, "Stripe1", PrimitiveType::Box, black, {-0.07f, 1.4f, 0.147f}, {0.05f, 0.38f, 0.005f}, {0, 0, 30});
        Part(*root, "Stripe2", PrimitiveType::Box, black, {0.07f, 1.4f, 0.147f}, {0.05f, 0.38f, 0.005f}, {0, 0, 30});
        Part(*root, "Button", PrimitiveType::Cylinder, button, {0, 1.4f, 0.18f}, {0.14f, 0.04f, 0.14f}, {90, 0, 0});
        Part(*root, "Beacon", PrimitiveType::Sphere, lamp, {0, 1.74f, 0.04f}, {0.16f, 0.16f, 0.16f}, {}, false);
        // Shifted 0.6 towards the button's side, the volume reaches from 0.9 behind the post to
        // 2.1 in front, and from the ground up to 2.6.
        Volume(*root, {3.0f, 2.6f, 3.0f}, {0, 1.3f, 0.6f});
        root->AddComponent<AlarmButton>();
        return root;
    }();
    return *box;
}

const Object& GasVent() {
    static const std::unique_ptr<Object> vent = [] {
        auto root = Object::CreateDetached("GasVent");
        static const auto rim = Paint(kSteel), grate = Paint(kBlack), yellow = Paint(kWarnYellow), pipe = Paint(Color(0.35f, 0.45f, 0.3f));
        static const auto wheel = Paint(kWarnRed);
        Part(*root, "Rim", PrimitiveType::Cylinder, rim, {0, 0.06f, 0}, {1.6f, 0.06f, 1.6f});
        Part(*root, "Grate", PrimitiveType::Cylinder, grate, {0, 0.1f, 0}, {1.3f, 0.03f, 1.3f});
        // Four bars 0.3 apart, at z -0.45, -0.15, 0.15 and 0.45, which is symmetric about the
        // centre.
        for (int i = 0; i < 4; ++i)
            Part(*root, "Bar", PrimitiveType::Box, rim, {0, 0.13f, -0.45f + 0.3f * float(i)}, {1.15f, 0.03f, 0.05f});
        for (int i = 0; i < 8; ++i) {
            // Eight slabs stand 45 degrees apart (0.785398 is a quarter of pi) at radius 1.05,
            // outside the rim's 0.8, black and yellow by turns. The yaw of 90 - 45 * i keeps the
            // long side along the circle: slab 0 on +X is turned 90 degrees, slab 1 is turned 45.
            const float a = float(i) * 0.785398f;
            Part(*root, "Warning", PrimitiveType::Box, i % 2 ? yellow : grate, {std::cos(a) * 1.05f, 0.03f, std::sin(a) * 1.05f},
                 {0.35f, 0.04f, 0.12f}, {0, -float(i) * 45.0f + 90.0f, 0});
        }
        Part(*root, "Pipe", PrimitiveType::Cylinder, pipe, {1.2f, 0.45f, 0}, {0.16f, 0.45f, 0.16f});
        Part(*root, "Elbow", PrimitiveType::Cylinder, pipe, {0.95f, 0.12f, 0}, {0.16f, 0.28f, 0.16f}, {0, 0, 90});
        Part(*root, "Valve", PrimitiveType::Cylinder, wheel, {1.2f, 0.95f, 0}, {0.4f, 0.03f, 0.4f});
        Part(*root, "Spoke", PrimitiveType::Box, wheel, {1.2f, 0.96f, 0}, {0.4f, 0.03f, 0.04f});
        // The cloud has a child of its own while OnAndOff sits on the root, so the component is
        // not part of the object it points to.
        Object& gas = root->CreateChild("Gas");
        gas.AddComponent<GasCloud>();
        root->AddComponent<OnAndOff>().gas = &gas;
        return root;
    }();
    return *vent;
}

const Object& BombSite() {
    static const std::unique_ptr<Object> site = [] {
        auto root = Object::CreateDetached("BombSite");
        static const auto yellow = Paint(kWarnYellow), pad = Paint(kPad), crate = Paint(kOlive), strap = Paint(kDarkMetal);
        static const auto charge = Paint(kTan), wire = Paint(kWarnRed), black = Paint(kBlack);
        static const auto blink = Paint(Color(1.0f, 0.15f, 0.1f), Color(1.0f, 0.1f, 0.05f), "Unlit/Color");
        Part(*root, "Ring", PrimitiveType::Cylinder, yellow, {0, 0.02f, 0}, {2.8f, 0.02f, 2.8f});
        // The pad's top at 0.05 lies above the ring's at 0.04, so the wider ring shows as a yellow
        // border 0.2 across.
        Part(*root, "Pad", PrimitiveType::Cylinder, pad, {0, 0.03f, 0}, {2.4f, 0.02f, 2.4f});
        Part(*root, "Crate", PrimitiveType::Box, crate, {0, 0.45f, 0}, {0.9f, 0.8f, 0.9f});
        // The straps are 0.02 larger than the crate in height and depth, so they stand out 0.01
        // from its faces.
        Part(*root, "Strap1", PrimitiveType::Box, strap, {0.3f, 0.45f, 0}, {0.08f, 0.82f, 0.92f});
        Part(*root, "Strap2", PrimitiveType::Box, strap, {-0.3f, 0.45f, 0}, {0.08f, 0.82f, 0.92f});
        Part(*root, "Lid", PrimitiveType::Box, strap, {0, 0.86f, 0}, {0.95f, 0.04f, 0.95f});
        Object& bomb = root->CreateChild("Bomb");
        // The lid's top is at 0.86 + 0.02 = 0.88, so the charge rests on it.
        bomb.transform().SetLocalPosition({0, 0.88f, 0.05f});
        Part(bomb, "Charge", PrimitiveType::Box, charge, {0, 0.08f, 0}, {0.46f, 0.14f, 0.26f});
        Part(bomb, "Timer", PrimitiveType::Box, black, {0, 0.18f, 0}, {0.2f, 0.06f, 0.14f});
        Part(bomb, "Wire1", PrimitiveType::Box, wire, {0.14f, 0.17f, 0}, {0.16f, 0.02f, 0.02f}, {0, 0, -20});
        Part(bomb, "Wire2", PrimitiveType::Box, yellow, {-0.14f, 0.17f, 0}, {0.16f, 0.02f, 0.02f}, {0, 0, 20});
        Part(bomb, "Light", PrimitiveType::Sphere, blink, {0, 0.23f, 0.03f}, glm::vec3(0.05f), {}, false);
        // Switching off this child hides its parts as well. BombAction goes on the root, which
        // stays active, and keeps the pointer to the hidden charge.
        bomb.SetActive(false);
        Volume(*root, {3.2f, 2.6f, 3.2f}, {0, 1.3f, 0});
        root->AddComponent<BombAction>().bombObj = &bomb;
        return root;
    }();
    return *site;
}

const Object& EscapeHelipad() {
    static const std::unique_ptr<Object> pad = [] {
        auto root = Object::CreateDetached("EscapePoint");
        // Inside the lambda `pad` is the grey paint; outside it is the finished template.
        static const auto pad = Paint(kPad), white = Paint(Color(0.92f, 0.92f, 0.9f)), yellow = Paint(kWarnYellow);
        static const auto flare = Paint(Color(1.0f, 0.2f, 0.1f), Color(1.0f, 0.25f, 0.1f), "Unlit/Color");
        auto glow = Paint(Color(1.0f, 0.35f, 0.15f, 0.28f), Color::Black(), "Unlit/Transparent");
        // The tops rise by 0.01 per layer or more: pad 0.06, ring 0.07, inner disc 0.08, letter
        // 0.09. At equal heights the flat faces would flicker.
        Part(*root, "Pad", PrimitiveType::Cylinder, pad, {0, 0.03f, 0}, {8.0f, 0.03f, 8.0f});
        Part(*root, "Ring", PrimitiveType::Cylinder, white, {0, 0.05f, 0}, {6.6f, 0.02f, 6.6f});
        Part(*root, "Inner", PrimitiveType::Cylinder, pad, {0, 0.06f, 0}, {6.0f, 0.02f, 6.0f});
        Part(*root, "HLeft", PrimitiveType::Box, white, {-0.9f, 0.08f, 0}, {0.45f, 0.02f, 2.8f});
        Part(*root, "HRight", PrimitiveType::Box, white, {0.9f, 0.08f, 0}, {0.45f, 0.02f, 2.8f});
        Part(*root, "HBar", PrimitiveType::Box, white, {0, 0.08f, 0}, {1.4f, 0.02f, 0.45f});
        for (int i = 0; i < 4; ++i) {
            // Starts at 45 degrees and goes on in quarter turns, which puts the lamps at about
            // (±3.04, ±3.04). Their radius of 4.3 is just outside the pad's 4.0.
            const float a = 0.785398f + float(i) * 1.570796f;
            const glm::vec3 at{std::cos(a) * 4.3f, 0.0f, std::sin(a) * 4.3f};
            Part(*root, "Light", PrimitiveType::Cylinder, yellow, at + glm::vec3(0, 0.08f, 0), {0.18f, 0.08f, 0.18f});
        }
        for (float x : {-4.6f, 4.6f}) {
            Part(*root, "Flare", PrimitiveType::Cylinder, flare, {x, 0.25f, 4.6f}, {0.08f, 0.25f, 0.08f}, {}, false);
            Part(*root, "FlareGlow", PrimitiveType::Sphere, glow, {x, 0.55f, 4.6f}, glm::vec3(0.7f), {}, false);
        }
        // The volume reaches 2.5 from the centre on x and z, and its corners lie about 3.54 out,
        // so it fits within the pad: standing on the rim is not enough to touch it.
        Volume(*root, {5.0f, 3.0f, 5.0f}, {0, 1.5f, 0});
        root->AddComponent<EscapePoint>();
        return root;
    }();
    return *pad;
}

const Object& ObjectiveArrow() {
    static const std::unique_ptr<Object> arrow = [] {
        auto root = Object::CreateDetached("ObjectiveArrow");
        static const auto paint = Paint(Color(1.0f, 0.72f, 0.12f), Color::Black(), "Unlit/Color");
        static const auto rim = Paint(Color(0.15f, 0.08f, 0.02f), Color::Black(), "Unlit/Color");
        // Its tip at the pivot, so the arrow lies inside the screen edge it points past.
        Part(*root, "Head", PrimitiveType::Cone, paint, {0, -0.008f, 0}, {0.016f, 0.016f, 0.0008f}, {}, false);
        // The shaft runs from y -0.015 to -0.027 and so overlaps the head, whose base is at
        // -0.016, leaving no gap.
        Part(*root, "Shaft", PrimitiveType::Box, paint, {0, -0.021f, 0}, {0.005f, 0.012f, 0.0008f}, {}, false);
        // Slightly larger than the head and set back along +Z, away from the camera, so it shows
        // as a dark edge around the head instead of covering it.
        Part(*root, "Outline", PrimitiveType::Cone, rim, {0, -0.0085f, 0.0006f}, {0.0195f, 0.0195f, 0.0004f}, {}, false);
        root->AddComponent<ArrowTest>();
        return root;
    }();
    return *arrow;
}

}  // namespace prefabs
