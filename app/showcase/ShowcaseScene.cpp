/*
 * Builds the showcase scene entirely in code, drawing its textures pixel by pixel rather than
 * loading asset files. BuildShowcaseScene sets the shared RenderSettings first, then creates the
 * sun, the camera, the props and the soldier, and last the UI panel. The two skies are made once
 * and handed to the panel, so its button swaps between the same objects the settings started with.
 * Object names and positions matter beyond this code: the tests find objects by path and compare
 * the picture with a stored one.
 */
#include "app/showcase/ShowcaseScene.h"

#include <cmath>

#include "app/showcase/ShowcasePanel.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Object.h"
#include "platform/ui/UiFactory.h"

using namespace platform;

namespace {

// Draws one tile of two by two checks, meant to be repeated over the floor.
std::shared_ptr<Texture> Checker() {
    Image img(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // The parity of the cell numbers picks the shade: pixel (40, 10) is in cell (1, 0),
            // sum 1, dark; pixel (40, 40) is in cell (1, 1), sum 2, light.
            bool dark = ((x / 32) + (y / 32)) % 2 != 0;
            // Seams lie only on the first row and column of a cell, so repeated tiles get a single
            // line between neighbours, not a double one.
            bool seam = x % 32 == 0 || y % 32 == 0;
            Color c = dark ? Color(0.36f, 0.35f, 0.32f) : Color(0.46f, 0.45f, 0.41f);
            img.SetPixel(x, y, seam ? Color(0.30f, 0.29f, 0.27f) : c);
        }
    // Through the PNG codec, as level textures arrive.
    auto t = Texture::FromMemory(img.EncodePng());
    // If decoding fails, the texture is made straight from the pixels, so the floor is textured
    // either way.
    return t ? t : std::make_shared<Texture>(img);
}

std::shared_ptr<Texture> Crate() {
    Image img(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // A frame three pixels wide on all four sides (0 to 2 and 29 to 31) plus both
            // diagonals, which form the crate's cross brace.
            bool edge = x < 3 || y < 3 || x > 28 || y > 28 || std::abs(x - y) < 2 || std::abs(x + y - 31) < 2;
            // Bands four rows high alternate between no change and 0.05 brighter, which reads as
            // planks.
            float plank = 0.05f * float((y / 4) % 2);
            img.SetPixel(x, y, edge ? Color(0.36f, 0.24f, 0.12f) : Color(0.66f + plank, 0.48f + plank, 0.26f));
        }
    return std::make_shared<Texture>(img);
}

std::shared_ptr<const ui::SpritePixels> Badge() {
    const int n = 128;
    Image img(n, n, Color::Clear());
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Maps pixel centres to the range -1 to 1, so the disc is symmetric: column 0 gives
            // about -0.992 and column 127 about 0.992.
            float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
            float r = std::sqrt(dx * dx + dy * dy);
            // Pixels outside the disc keep the clear colour the image was filled with, which makes
            // the badge round.
            if (r > 1) continue;
            bool ring = r > 0.82f;
            // The cross stops at 0.7 and the ring starts at 0.82, leaving a red band between them.
            // The half-fill test samples the red field, so these limits affect it.
            bool cross = (std::abs(dx) < 0.12f || std::abs(dy) < 0.12f) && r < 0.7f;
            Color c = ring ? Color(0.95f, 0.75f, 0.2f) : cross ? Color(0.95f, 0.95f, 0.9f) : Color(0.75f, 0.15f, 0.12f);
            img.SetPixel(x, y, c);
        }
    auto px = std::make_shared<ui::SpritePixels>();
    px->width = n;
    px->height = n;
    px->rgba = img.Pixels();
    return px;
}

// The panel: a title, a text with markup, a badge whose fill follows the slider, a button that
// switches the sky and an input field.
void Panel(Scene& scene, const std::shared_ptr<Skybox>& day, const std::shared_ptr<Skybox>& dusk) {
    using namespace ui;
    Canvas& canvas = UiFactory::CreateCanvas(scene, "Canvas");
    Object& root = canvas.object();
    const glm::vec2 topLeft(0, 1);
    // Offsets run from the parent's top left corner, with negative y going down. The rows below
    // are placed by hand: the slider at -240 is 18 high and ends at -258, the button starts at
    // -274, and the input field ends at -370, leaving 20 of the panel's 390.
    ui::Image& panel = UiFactory::CreateImage(root, "Panel", {topLeft, {380, 390}, {24, -24}}, {}, {0.05f, 0.06f, 0.08f, 0.78f});
    Object& p = panel.object();
    Text& title = UiFactory::CreateText(p, "Title", {topLeft, {340, 36}, {20, -14}}, "BLACKLINE", 30, TextAnchor::UpperLeft);
    title.fontStyle = FontStyle::Bold;
    title.color = {0.95f, 0.95f, 0.92f, 1};
    Text& body = UiFactory::CreateText(p, "Body", {topLeft, {340, 60}, {20, -56}},
                                       "<b>Showcase</b>: <color=#ffcc33>lit scene</color>, shadows, fog and sky. "
                                       "WASD to move, drag with the right button to look.",
                                       16, TextAnchor::UpperLeft);
    body.color = {0.85f, 0.87f, 0.9f, 1};
    body.raycastTarget = false;
    title.raycastTarget = false;
    ui::Image& badge = UiFactory::CreateImage(p, "Badge", {topLeft, {96, 96}, {20, -126}}, Sprite::FromPixels("Badge", Badge()));
    badge.imageType = ImageType::Filled;
    badge.fillMethod = FillMethod::Radial360;
    badge.fillOrigin = 2;
    // The badge, the label text and the slider all start at one half, so they agree even before
    // ShowcasePanel first updates them.
    badge.SetFillAmount(0.5f);
    Text& label = UiFactory::CreateText(p, "FillLabel", {topLeft, {228, 96}, {132, -126}}, "Fill <b>50%</b>", 22,
                                        TextAnchor::MiddleLeft);
    label.raycastTarget = false;
    Slider& slider = UiFactory::CreateSlider(p, "FillSlider", {topLeft, {340, 18}, {20, -240}}, 0, 1, 0.5f);
    slider.object().FindChild("Background")->GetComponent<ui::Image>()->color = {1, 1, 1, 0.25f};
    slider.object().FindChild("Fill")->GetComponent<ui::Image>()->color = {1.0f, 0.8f, 0.2f, 1};
    // The caption is the same one SwitchSky writes for index 0, which is the index the panel
    // starts with.
    Button& button = UiFactory::CreateButton(p, "SkyButton", {topLeft, {340, 40}, {20, -274}}, "Switch sky (day)");
    button.object().GetComponent<ui::Image>()->color = {0.25f, 0.32f, 0.42f, 1};
    button.highlightedColor = {1.3f, 1.3f, 1.3f, 1};
    button.pressedColor = {1.8f, 1.4f, 0.6f, 1};
    Text* buttonText = button.object().FindChild("Text")->GetComponent<Text>();
    buttonText->color = {1, 1, 1, 1};
    buttonText->fontSize = 18;
    buttonText->fontStyle = FontStyle::Bold;
    InputField& field = UiFactory::CreateInputField(p, "CallSign", {topLeft, {340, 40}, {20, -330}}, "Call sign...", 18);
    field.object().GetComponent<ui::Image>()->color = {0.9f, 0.9f, 0.88f, 1};

    // The logic sits on the canvas object, not on the panel image, and the tests look it up there.
    auto& logic = root.AddComponent<ShowcasePanel>();
    logic.slider = Ref<Slider>(&slider);
    logic.badge = Ref<ui::Image>(&badge);
    logic.fillLabel = Ref<Text>(&label);
    logic.buttonLabel = Ref<Text>(buttonText);
    logic.daySky = day;
    logic.duskSky = dusk;
    // The binding goes by name and has to match the operation registered in ShowcasePanel's
    // Describe.
    button.onClick.AddBinding(logic, "SwitchSky");
}

// Position, scale and angles are local to the parent, so a figure made of parts can be placed and
// turned through its root alone.
Object& Part(Scene& s, Object& parent, PrimitiveType type, const char* name, glm::vec3 pos, glm::vec3 scale, Color c,
             glm::vec3 euler = glm::vec3(0)) {
    Object& o = CreatePrimitive(s, type, name, c, &parent);
    o.transform().SetLocalPosition(pos);
    o.transform().SetLocalScale(scale);
    o.transform().SetLocalEulerAngles(euler);
    return o;
}

// The root stands at ground level between the feet, so the part heights are measured from the
// floor: a foot 0.1 high has its centre at 0.05. The figure faces +z, where the feet and rifle
// point.
void Soldier(Scene& s, glm::vec3 at, float yaw) {
    Object& root = s.CreateObject("Soldier");
    root.tag = "NPC";
    root.transform().SetPosition(at);
    root.transform().SetEulerAngles({0, yaw, 0});
    const Color uniform(0.30f, 0.35f, 0.20f), skin(0.82f, 0.64f, 0.50f), dark(0.12f, 0.12f, 0.12f), vest(0.22f, 0.25f, 0.16f);
    Part(s, root, PrimitiveType::Capsule, "LLegUpper", {-0.13f, 0.46f, 0}, {0.22f, 0.46f, 0.22f}, uniform);
    Part(s, root, PrimitiveType::Capsule, "RLegUpper", {0.13f, 0.46f, 0}, {0.22f, 0.46f, 0.22f}, uniform);
    Part(s, root, PrimitiveType::Box, "LFoot", {-0.13f, 0.05f, 0.06f}, {0.16f, 0.1f, 0.3f}, dark);
    Part(s, root, PrimitiveType::Box, "RFoot", {0.13f, 0.05f, 0.06f}, {0.16f, 0.1f, 0.3f}, dark);
    Part(s, root, PrimitiveType::Capsule, "Spine3", {0, 1.18f, 0}, {0.5f, 0.36f, 0.32f}, vest);
    Part(s, root, PrimitiveType::Capsule, "LArmCollarbone", {-0.33f, 1.14f, 0.02f}, {0.15f, 0.32f, 0.15f}, uniform, {-10, 0, 8});
    Part(s, root, PrimitiveType::Capsule, "RArmCollarbone", {0.30f, 1.2f, 0.18f}, {0.15f, 0.32f, 0.15f}, uniform, {-70, 0, 0});
    Part(s, root, PrimitiveType::Sphere, "NeckHead", {0, 1.66f, 0}, glm::vec3(0.27f), skin);
    Part(s, root, PrimitiveType::Sphere, "Helmet", {0, 1.72f, -0.01f}, {0.31f, 0.2f, 0.33f}, uniform);
    Part(s, root, PrimitiveType::Box, "Rifle", {0.16f, 1.22f, 0.42f}, {0.06f, 0.09f, 0.75f}, dark);
}

} // namespace

void BuildShowcaseScene(Scene& scene) {
    // The day sky keeps Skybox's default colours; only dusk sets its own.
    auto day = std::make_shared<Skybox>();
    day->name = "Day";
    auto dusk = std::make_shared<Skybox>();
    dusk->name = "Dusk";
    dusk->top = Color(0.16f, 0.14f, 0.32f);
    dusk->horizon = Color(0.92f, 0.52f, 0.30f);
    dusk->ground = Color(0.25f, 0.18f, 0.16f);
    dusk->sunColor = Color(1.0f, 0.7f, 0.4f);

    RenderSettings& rs = RenderSettings::Active();
    rs.skybox = day;
    rs.fogMode = FogMode::Linear;
    // Matches the horizon of the starting sky; SwitchSky keeps the two matched afterwards.
    rs.fogColor = day->horizon;
    // Linear fog begins at 25 and is complete at 110, so it is half strength at 67.5.
    rs.fogStart = 25;
    rs.fogEnd = 110;
    rs.shadowDistance = 30;

    Object& sun = scene.CreateObject("Sun");
    // The sun has not been moved from the origin, so the point it looks at is also the direction
    // of its light: down, and away from the camera.
    sun.transform().LookAt(glm::normalize(glm::vec3(0.45f, -1.0f, 0.35f)));
    sun.AddComponent<Light>();

    Object& cam = scene.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().SetPosition({0.6f, 1.9f, -6.5f});
    // The pose is set before the controller is added, because its OnStart reads yaw and pitch from
    // this rotation.
    cam.transform().LookAt({0.2f, 1.0f, 1.5f});
    cam.AddComponent<Camera>().fieldOfView = 60;
    cam.AddComponent<ShowcaseController>();

    Object& floor = CreatePrimitive(scene, PrimitiveType::Plane, "Floor", Color::White());
    floor.transform().SetLocalScale({4, 1, 4});
    Material& fm = floor.GetComponent<MeshRenderer>()->material();
    fm.texture = Checker();
    // Twenty repeats of a tile two checks wide give 40 checks along each side of the floor.
    fm.textureScale = {20, 20};

    // One texture is shared by the four crates instead of being drawn again for each.
    auto crate = Crate();
    struct Box {
        const char* name;
        glm::vec3 pos, scale;
        float yaw;
    };
    // A box's y is half its height when it stands on the floor, as with Crate4 at 0.4 for a height
    // of 0.8. Crate3 is at 1.5 because it rests on top of the first two.
    const Box boxes[] = {
        {"Crate1", {-2.2f, 0.5f, 1.0f}, glm::vec3(1), 15},   {"Crate2", {-3.3f, 0.5f, 2.1f}, glm::vec3(1), -20},
        {"Crate3", {-2.6f, 1.5f, 1.5f}, glm::vec3(1), 40},   {"Crate4", {2.9f, 0.4f, 3.2f}, glm::vec3(0.8f), 30},
        {"Pillar", {4.2f, 2.0f, 6.0f}, {1.2f, 4.0f, 1.2f}, 0}, {"Wall", {-1.0f, 1.0f, 8.5f}, {9.0f, 2.0f, 0.4f}, 0},
    };
    for (const Box& b : boxes) {
        Object& o = CreatePrimitive(scene, PrimitiveType::Box, b.name, Color::White());
        o.transform().SetPosition(b.pos);
        o.transform().SetLocalScale(b.scale);
        o.transform().SetEulerAngles({0, b.yaw, 0});
        Material& m = o.GetComponent<MeshRenderer>()->material();
        // The name's first letter chooses the look: the crates get the texture, the pillar and
        // wall a plain colour. A new box whose name starts with C would be textured too.
        if (b.name[0] == 'C') m.texture = crate;
        else m.color = Color(0.62f, 0.60f, 0.56f);
    }
    Object& barrel = CreatePrimitive(scene, PrimitiveType::Cylinder, "Barrel", Color(0.65f, 0.12f, 0.10f));
    barrel.transform().SetPosition({-0.9f, 0.45f, 3.2f});
    barrel.transform().SetLocalScale({0.6f, 0.45f, 0.6f});
    Object& cone = CreatePrimitive(scene, PrimitiveType::Cone, "TrafficCone", Color(1.0f, 0.45f, 0.05f));
    cone.transform().SetPosition({1.9f, 0.35f, 0.3f});
    cone.transform().SetLocalScale({0.45f, 0.7f, 0.45f});
    Object& ball = CreatePrimitive(scene, PrimitiveType::Sphere, "Ball", Color(0.2f, 0.4f, 0.8f));
    ball.transform().SetPosition({2.6f, 0.35f, -0.6f});
    ball.transform().SetLocalScale(glm::vec3(0.7f));
    Object& glass = CreatePrimitive(scene, PrimitiveType::Box, "Glass", Color(0.6f, 0.85f, 1.0f, 0.35f));
    glass.transform().SetPosition({3.6f, 1.0f, 1.8f});
    glass.transform().SetLocalScale({0.1f, 2.0f, 1.6f});
    // The colour's alpha of 0.35 goes together with this flag, and shadows are off so that the
    // clear pane does not darken the floor like a solid wall.
    glass.GetComponent<MeshRenderer>()->material().transparent = true;
    glass.GetComponent<MeshRenderer>()->castShadows = false;

    // A yaw of 200 turns the soldier back towards the camera, which stands at negative z, 20
    // degrees off straight.
    Soldier(scene, {0.3f, 0, 1.6f}, 200);

    Panel(scene, day, dusk);
}
