/*
 * Runs scale tweens through real engine frames on a dialog whose x scale starts at 0, and checks
 * timing, holding, replacement and the easing curves. Frames are 1/30 second, so the expected
 * values follow from counting them. The fixture reloads the scene for each test and keeps a direct
 * pointer to the dialog.
 */
#include "platform/anim/ScaleTween.h"

#include <gtest/gtest.h>

#include "platform/scene/TestComponents.h"
#include "platform/time/Time.h"

namespace platform {

namespace {

constexpr float frame = 1.0f / 30.0f;

void BuildDialog(Scene& s) { s.CreateObject("Dialog").transform().SetLocalScale({0.0f, 1.0f, 1.0f}); }

class ScaleTweenTest : public ::testing::Test {
protected:
    ScaleTweenTest() {
        Time::SetTimeScale(1.0f);
        Engine::Get().SetBuildList({{"Dialog", BuildDialog}});
        Engine::Get().LoadSceneNow(0);
        Engine::Get().Frame(frame);
        dialog = Find("Dialog");
    }
    ~ScaleTweenTest() override { Time::SetTimeScale(1.0f); }
    static inline Object* dialog = nullptr;  // Find() skips it while inactive
    static Object& Dialog() { return *dialog; }
    static float X() { return dialog->transform().localScale().x; }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Get().Frame(frame);
    }
    platform::testing::EngineFixtureReset reset;
};

}  // namespace

TEST_F(ScaleTweenTest, OpensTheDialogSidewaysOverTheDuration) {
    int completed = 0;
    // The callback is attached to the returned tween before any frame has run, so it cannot miss
    // the end.
    ScaleTween::ScaleX(Dialog(), 1.0f, 0.3f).onComplete = [&] { ++completed; };
    Frames(4);
    // Four frames of a 0.3 second tween are 4/9 of the way, about 0.444; the five frames that
    // follow complete the nine.
    EXPECT_NEAR(X(), 4 * frame / 0.3f, 1e-4f);
    EXPECT_EQ(Dialog().transform().localScale().y, 1.0f);
    Frames(5);
    EXPECT_FLOAT_EQ(X(), 1.0f);
    EXPECT_EQ(completed, 1);
    Frames(3);
    EXPECT_EQ(Dialog().GetComponent<ScaleTween>(), nullptr);
    EXPECT_EQ(completed, 1);
}

TEST_F(ScaleTweenTest, FrozenTimeAndInactiveObjectsHoldTheTween) {
    ScaleTween& t = ScaleTween::ScaleX(Dialog(), 1.0f, 0.3f);
    Frames(4);
    float x = X();
    Time::SetTimeScale(0.0f);
    Frames(5);
    EXPECT_FLOAT_EQ(X(), x);
    // Changed on the live tween: the flag is read at each update, so it takes effect in the next
    // frame.
    t.ignoreTimeScale = true;
    Frames(1);
    EXPECT_GT(X(), x);
    t.ignoreTimeScale = false;
    // Time runs again here, so that the inactive object is the one thing left to hold the tween.
    Time::SetTimeScale(1.0f);
    Dialog().SetActive(false);
    x = X();
    Frames(5);
    EXPECT_FLOAT_EQ(X(), x);
}

TEST_F(ScaleTweenTest, ANewTweenOnTheAxisReplacesTheRunningOne) {
    int firstDone = 0;
    Ref<ScaleTween> first(&ScaleTween::ScaleX(Dialog(), 1.0f, 1.0f));
    first->onComplete = [&] { ++firstDone; };
    Frames(6);
    float x = X();
    ScaleTween::Start(Dialog(), ScaleTween::Axis::X, 0.0f, 0.2f);  // closes from where it is
    ScaleTween::Start(Dialog(), ScaleTween::Axis::Y, 2.0f, 0.2f);  // another axis runs alongside
    // Accepts either outcome of the replacement: the component is already gone, or it is still
    // there but stopped.
    EXPECT_FALSE(first && first->IsRunning());
    Frames(3);
    // Three frames are half of 0.2 seconds, so x has closed from about 0.2 to about 0.1.
    EXPECT_NEAR(X(), x * (1.0f - 3 * frame / 0.2f), 1e-4f);
    Frames(10);
    EXPECT_FLOAT_EQ(X(), 0.0f);
    EXPECT_FLOAT_EQ(Dialog().transform().localScale().y, 2.0f);
    EXPECT_EQ(firstDone, 0);

    ScaleTween::Start(Dialog(), ScaleTween::Axis::All, 0.5f, 0.0f);  // no duration: set at once
    Frames(2);
    EXPECT_EQ(Dialog().transform().localScale(), glm::vec3(0.5f));
}

TEST_F(ScaleTweenTest, EasingsStartAtZeroAndEndAtOne) {
    using E = ScaleTween::Ease;
    for (E e : {E::Linear, E::OutQuad, E::InOutQuad, E::OutBack}) {
        EXPECT_NEAR(ScaleTween::Apply(e, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(ScaleTween::Apply(e, 1.0f), 1.0f, 1e-6f);
        // Progress past the end is clamped to 1.
        EXPECT_NEAR(ScaleTween::Apply(e, 2.0f), 1.0f, 1e-6f);
    }
    EXPECT_GT(ScaleTween::Apply(E::OutQuad, 0.5f), 0.5f);
    EXPECT_NEAR(ScaleTween::Apply(E::InOutQuad, 0.5f), 0.5f, 1e-6f);
    // At 0.7 the curve is at about 1.08.
    EXPECT_GT(ScaleTween::Apply(E::OutBack, 0.7f), 1.0f);  // overshoot
}

}  // namespace platform
