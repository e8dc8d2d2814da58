/*
 * Builds a one-scene engine run with a model and a grip, steps it a frame at a time and reads the
 * hand's IK values back from the animation controller.
 */
#include "game/shooting/MIKControl.h"

#include "platform/anim/AnimationController.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TestComponents.h"

#include <gtest/gtest.h>

namespace {

TEST(MIKControlTest, PinsTheLeftHandToTheTargetOnEveryPass) {
    platform::testing::EngineFixtureReset reset;
    platform::AnimationController* anim = nullptr;
    platform::Object* grip = nullptr;
    // The lambda fills anim and grip by reference when LoadSceneNow builds the scene, so neither
    // may be used before that.
    platform::Engine::Get().SetBuildList({{"Test", [&](platform::Scene& s) {
        platform::Object& model = s.CreateObject("Soldier");
        anim = &model.AddComponent<platform::AnimationController>();
        grip = &s.CreateObject("ForeGrip");
        grip->transform().SetPosition({0.3f, 1.2f, 0.5f});
        // A quarter turn keeps the rotation check from passing on an unset, identity rotation.
        grip->transform().SetEulerAngles({0, 90, 0});
        model.AddComponent<MIKControl>().ikTarget = grip;
    }}});
    platform::Engine::Get().LoadSceneNow(0);
    platform::Engine::Get().Frame(1.0f / 30.0f);
    using platform::IKGoal;
    EXPECT_FLOAT_EQ(anim->GetIKPositionWeight(IKGoal::LeftHand), 1.0f);
    EXPECT_FLOAT_EQ(anim->GetIKRotationWeight(IKGoal::LeftHand), 1.0f);
    EXPECT_EQ(anim->GetIKPosition(IKGoal::LeftHand), grip->transform().position());
    // The grip moves with the weapon: the next pass follows it; the right hand is left alone.
    grip->transform().SetPosition({0.1f, 1.0f, 0.7f});
    platform::Engine::Get().Frame(1.0f / 30.0f);
    EXPECT_EQ(anim->GetIKPosition(IKGoal::LeftHand), glm::vec3(0.1f, 1.0f, 0.7f));
    const glm::quat r = anim->GetIKRotation(IKGoal::LeftHand), g = grip->transform().rotation();
    // A quaternion and its negative describe the same rotation, so the absolute dot product is
    // compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(r, g)), 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(anim->GetIKPositionWeight(IKGoal::RightHand), 0.0f);
}

}  // namespace
