// The soldier model aiming its rifle: the bore through the point aimed at and both hands on the
// rifle, in the poses a soldier shoots from; measured on the posed parts and on rendered frames.
#include "content/prefabs/SoldierPrefab.h"

#include "kit/characters/NpcAim.h"
#include "platform/anim/AnimationController.h"
#include "platform/input/InputState.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Describe.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TestComponents.h"
#include "platform/scene/Transform.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

using platform::Object;

namespace {

// Sets the model's look-at goal on a point every IK pass, as the character's aim does in a fight.
class LookAtPoint : public platform::Component {
    BL_COMPONENT(LookAtPoint)
public:
    glm::vec3 point{0.0f};
    float weight = 1.0f;
    void OnIKPass(int) override {
        if (auto* anim = GetComponent<platform::AnimationController>()) {
            anim->SetLookAtPosition(point);
            anim->SetLookAtWeight(weight);
        }
    }
};
BL_DEFINE_COMPONENT(LookAtPoint, platform::Component)
void LookAtPoint::Describe(platform::Describer<LookAtPoint>&) {}

constexpr float kFrame = 1.0f / 30.0f;

float AngleDegrees(glm::vec3 a, glm::vec3 b) {
    return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
}

struct Pose {
    const char* name;
    const char* state;
    float phase; // seconds into the state's cycle
    float crouch;
};

// Standing to fire, walking (at four points of the stride) and kneeling.
const Pose kPoses[] = {
    {"standing", "Attack", 0.4f, 0.0f}, {"walking", "Walk", 0.0f, 0.0f},  {"walking", "Walk", 0.25f, 0.0f},
    {"walking", "Walk", 0.5f, 0.0f},    {"walking", "Walk", 0.75f, 0.0f}, {"crouched", "Attack", 0.4f, 1.0f},
};

// The soldier's model (as the menu and the mission copy it) at the origin facing +Z.
struct AimRig {
    Object* model = nullptr;
    platform::AnimationController* anim = nullptr;
    LookAtPoint* look = nullptr;

    Object& Part(const char* path) const {
        Object* o = model->FindChild(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? *o : *model;
    }
    Object& Rifle() const { return Part("Hips/Spine3/Rifle"); }
    Object& Muzzle() const { return Part("Hips/Spine3/Rifle/Muzzle"); }

    void Build(platform::Scene&) {
        model = &platform::Instantiate(*prefabs::Soldier(2).GetChild(0), glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
        model->GetComponent<NpcAim>()->SetEnabled(false); // no character above it: the test aims
        anim = model->GetComponent<platform::AnimationController>();
        look = &model->AddComponent<LookAtPoint>();
    }
    // Plays the pose and aims at `point` until the hold has settled.
    void Aim(const Pose& p, glm::vec3 point, float weight = 1.0f) {
        look->point = point;
        look->weight = weight;
        anim->SetFloat("Crouch", p.crouch);
        anim->Play(p.state);
        for (int i = 0; i < 3; ++i) platform::Engine::Get().Frame(0.0f);
        anim->Step(p.phase); // into the cycle, then one more step settles the aim on this pose
        anim->Step(0.0f);
    }
    // Degrees between the bore and the line from the muzzle to `point`.
    float AimError(glm::vec3 point) const {
        return AngleDegrees(Rifle().transform().forward(), point - Muzzle().transform().position());
    }
};

struct SoldierAimTest : ::testing::Test {
    platform::testing::EngineFixtureReset reset;
    AimRig rig;
    SoldierAimTest() {
        platform::Engine::Get().SetBuildList({{"Aim", [this](platform::Scene& s) { rig.Build(s); }}});
        platform::Engine::Get().LoadSceneNow(0);
    }
};

TEST_F(SoldierAimTest, TheBorePassesThroughTheAimPointInEveryPose) {
    // Ahead at chest height, off to each side, a target lying low and close, one high and far.
    const glm::vec3 targets[] = {
        {0.0f, 1.4f, 12.0f}, {-4.0f, 1.2f, 9.0f}, {5.0f, 1.6f, 10.0f}, {1.0f, 0.2f, 4.0f}, {-3.0f, 6.0f, 22.0f}};
    for (const Pose& p : kPoses)
        for (glm::vec3 t : targets) {
            SCOPED_TRACE(std::string(p.name) + " " + p.state + " at " + std::to_string(p.phase) + " toward (" +
                         std::to_string(t.x) + ", " + std::to_string(t.y) + ", " + std::to_string(t.z) + ")");
            rig.Aim(p, t);
            EXPECT_LT(rig.AimError(t), 2.0f);
            // The muzzle leads: it is nearer to the target than the rifle's origin.
            EXPECT_LT(glm::distance(rig.Muzzle().transform().position(), t),
                      glm::distance(rig.Rifle().transform().position(), t));
        }
}

TEST_F(SoldierAimTest, BothHandsHoldTheRifleAimedAndAtTheReady) {
    const glm::vec3 target{2.0f, 1.0f, 10.0f};
    for (const Pose& p : kPoses)
        for (float weight : {1.0f, 0.0f}) {
            SCOPED_TRACE(std::string(p.name) + " " + p.state + " aim weight " + std::to_string(weight));
            rig.Aim(p, target, weight);
            EXPECT_LT(glm::distance(rig.Part("Hips/Spine3/LArmCollarbone/LArmForearm/LHand").transform().position(),
                                    rig.Part("Hips/Spine3/Rifle/ForeGrip").transform().position()),
                      0.03f);
            EXPECT_LT(glm::distance(rig.Part("Hips/Spine3/RArmCollarbone/RArmForearm/RHand").transform().position(),
                                    rig.Part("Hips/Spine3/Rifle/Grip").transform().position()),
                      0.03f);
        }
}

TEST_F(SoldierAimTest, KneelingLowersTheBodyAndTheReadyPointsTheRifleDown) {
    const glm::vec3 target{0.0f, 1.4f, 12.0f};
    rig.Aim(kPoses[0], target);
    const float standingHead = rig.Part("Hips/Spine3/NeckHead").transform().position().y;
    rig.Aim(kPoses[5], target);
    EXPECT_LT(rig.Part("Hips/Spine3/NeckHead").transform().position().y, standingHead - 0.3f);
    // Kneeling on the right knee: it is near the ground, the left foot stands ahead of it.
    const glm::vec3 rightKnee = rig.Part("Hips/RLegUpper/RLegLower").transform().position();
    EXPECT_LT(rightKnee.y, 0.15f);
    EXPECT_GT(rig.Part("Hips/LLegUpper/LLegLower").transform().position().z, rightKnee.z + 0.2f);

    // Not aiming, the rifle is carried with its muzzle down, far off any target ahead.
    rig.Aim({"idle", "Idle", 0.0f, 0.0f}, target, 0.0f);
    EXPECT_LT(rig.Rifle().transform().forward().y, -0.3f);
    EXPECT_GT(rig.AimError(target), 15.0f);
}

// ---- rendered frames ----

constexpr int kW = 960, kH = 720;

// The rifle painted in a colour nothing else has, unlit, so its pixels can be picked out.
void PaintRifle(Object& rifle) {
    for (platform::MeshRenderer* r : rifle.GetComponentsInChildren<platform::MeshRenderer>()) {
        platform::Material& m = r->material();
        m.color = platform::Color(1.0f, 0.0f, 1.0f);
        m.lit = false;
    }
}

struct Pixels {
    std::vector<glm::vec2> points;
    glm::vec2 centre{0.0f};
    glm::vec2 axis{1.0f, 0.0f}; // principal direction
    float length = 0.0f;        // extent along the axis
    float width = 0.0f;         // horizontal extent
};

Pixels RiflePixels(const platform::Image& img) {
    Pixels p;
    float minX = 1e9f, maxX = -1e9f;
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x) {
            const std::uint32_t rgba = img.PixelRgba8(x, y);
            const int r = rgba & 0xFF, g = (rgba >> 8) & 0xFF, b = (rgba >> 16) & 0xFF;
            if (r > 200 && b > 200 && g < 70) {
                p.points.push_back({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
                minX = std::min(minX, static_cast<float>(x));
                maxX = std::max(maxX, static_cast<float>(x) + 1.0f);
            }
        }
    if (p.points.empty()) return p;
    for (glm::vec2 q : p.points) p.centre += q;
    p.centre /= static_cast<float>(p.points.size());
    float xx = 0, xy = 0, yy = 0;
    for (glm::vec2 q : p.points) {
        const glm::vec2 d = q - p.centre;
        xx += d.x * d.x;
        xy += d.x * d.y;
        yy += d.y * d.y;
    }
    const float angle = 0.5f * std::atan2(2.0f * xy, xx - yy);
    p.axis = {std::cos(angle), std::sin(angle)};
    float lo = 1e9f, hi = -1e9f;
    for (glm::vec2 q : p.points) {
        const float t = glm::dot(q - p.centre, p.axis);
        lo = std::min(lo, t);
        hi = std::max(hi, t);
    }
    p.length = hi - lo;
    p.width = maxX - minX;
    return p;
}

class SoldierAimPictureTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        platform::DisplayOptions o;
        o.mode = platform::DisplayMode::Offscreen;
        o.window.width = kW;
        o.window.height = kH;
        o.window.resizable = false;
        std::string error;
        ASSERT_TRUE(platform::RenderSystem::Get().Init(o, &error)) << error;
    }
    static void TearDownTestSuite() {
        platform::Engine::Get().Reset();
        platform::RenderSystem::Get().Shutdown();
    }
    void SetUp() override {
        platform::Engine::Get().Reset();
        platform::InputState::Main().Clear();
        platform::Engine::Get().SetBuildList(
            {{"AimPicture", [this](platform::Scene& s) {
                  rig.Build(s);
                  Object& ground = s.CreateObject("Ground");
                  platform::CreatePrimitive(s, platform::PrimitiveType::Box, "Look",
                                            platform::Color(0.55f, 0.52f, 0.44f), &ground)
                      .transform()
                      .SetLocalScale({60.0f, 0.1f, 60.0f});
                  ground.transform().SetPosition({0.0f, -0.05f, 0.0f});
                  Object& sun = s.CreateObject("Sun");
                  sun.transform().LookAt(glm::normalize(glm::vec3(0.3f, -1.0f, 0.4f)));
                  sun.AddComponent<platform::Light>();
                  marker = &platform::CreatePrimitive(s, platform::PrimitiveType::Sphere, "Target",
                                                      platform::Color(0.1f, 0.9f, 0.2f));
                  marker->transform().SetLocalScale(glm::vec3(0.25f));
                  cameraObject = &s.CreateObject("TestCamera");
                  camera = &cameraObject->AddComponent<platform::Camera>();
              }}});
        platform::Engine::Get().LoadSceneNow(0);
        PaintRifle(rig.Rifle());
    }
    platform::Image Shot(const std::string& name) {
        const std::string path = (std::filesystem::temp_directory_path() / ("soldier_aim_" + name + ".png")).string();
        std::string error;
        EXPECT_TRUE(platform::RenderSystem::Get().Screenshot(path, &error)) << error;
        if (const char* keep = std::getenv("BLACKLINE_AIM_SHOTS"))
            std::filesystem::copy_file(path, std::string(keep) + "/soldier_aim_" + name + ".png",
                                       std::filesystem::copy_options::overwrite_existing);
        auto img = platform::Image::Load(path, &error);
        EXPECT_TRUE(img) << error;
        return img ? *img : platform::Image();
    }
    void Place(glm::vec3 at, glm::vec3 lookAt, float fieldOfView) {
        cameraObject->transform().SetPosition(at);
        cameraObject->transform().LookAt(lookAt);
        camera->fieldOfView = fieldOfView;
    }
    // Pixels per world unit at `distance` in front of the camera.
    float PixelsPerUnit(float distance) const {
        return (kH * 0.5f) / std::tan(glm::radians(camera->fieldOfView * 0.5f)) / distance;
    }

    AimRig rig;
    Object* marker = nullptr; // where the target stands, seen from the side
    Object* cameraObject = nullptr;
    platform::Camera* camera = nullptr;
};

// From the side the rifle's pixels line up with the target's; from the target's own place the rifle
// is seen end on, the muzzle toward the eye.
TEST_F(SoldierAimPictureTest, FromTheSideAndFromTheFrontTheRifleIsPointedAtTheTarget) {
    const glm::vec3 targets[] = {{0.0f, 1.3f, 7.0f}, {-2.5f, 0.4f, 6.0f}, {2.0f, 2.8f, 7.0f}};
    for (const Pose& p : {kPoses[0], kPoses[2], kPoses[5]})
        for (glm::vec3 target : targets) {
            SCOPED_TRACE(std::string(p.name) + " toward (" + std::to_string(target.x) + ", " +
                         std::to_string(target.y) + ", " + std::to_string(target.z) + ")");
            rig.Aim(p, target);
            const glm::vec3 muzzle = rig.Muzzle().transform().position();
            const glm::vec3 bore = glm::normalize(target - muzzle);

            // Side: square to the line of fire, far enough back to see the rifle and the target.
            glm::vec3 across = glm::normalize(glm::cross(bore, glm::vec3(0.0f, 1.0f, 0.0f)));
            const glm::vec3 middle = 0.5f * (muzzle + target);
            Place(middle + across * 9.0f, middle, 50.0f);
            marker->SetActive(true);
            marker->transform().SetPosition(target);
            const std::string tag = std::string(p.name) + "_" + std::to_string(static_cast<int>(target.x * 10));
            Pixels side = RiflePixels(Shot(tag + "_side"));
            ASSERT_GT(side.points.size(), 80u);
            const glm::vec3 t = camera->WorldToScreenPoint(target);
            const glm::vec2 toTarget = glm::vec2(t.x, t.y) - side.centre;
            const float sideError =
                glm::degrees(std::acos(std::min(1.0f, std::abs(glm::dot(glm::normalize(toTarget), side.axis)))));
            EXPECT_LT(sideError, 3.0f);
            EXPECT_GT(side.length, 0.6f * PixelsPerUnit(9.0f)); // seen along its length

            // Front: from the target, looking back at the muzzle.
            marker->SetActive(false);
            Place(target, muzzle, 8.0f);
            const float distance = glm::distance(target, muzzle);
            Pixels front = RiflePixels(Shot(tag + "_front"));
            ASSERT_GT(front.points.size(), 20u);
            const glm::vec3 m = camera->WorldToScreenPoint(muzzle);
            // The rifle's middle is 0.4 behind the muzzle on the bore: off the line of sight it
            // would stand aside from the muzzle by 0.4 x sin(error); 3 degrees is 0.021.
            EXPECT_LT(std::abs(front.centre.x - m.x), 0.021f * PixelsPerUnit(distance));
            // End on, the rifle is as wide as its cross-section (0.06) plus what 3 degrees show of
            // its 0.76 length.
            EXPECT_LT(front.width, (0.06f + 0.76f * std::sin(glm::radians(3.0f))) * PixelsPerUnit(distance) + 4.0f);
        }
}

} // namespace
