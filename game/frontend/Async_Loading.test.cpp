#include "game/frontend/Async_Loading.h"

#include "game/frontend/FrontendTesting.h"
#include "game/frontend/fill1.h"

using platform::Object;
using platform::Scene;

namespace {

float startFill = 0.0f;

void BuildLoader(Scene& s) {
    Object& o = s.CreateObject("Loading");
    auto& bar = o.AddComponent<platform::ui::Image>();
    bar.SetFillAmount(startFill);
    auto& text = s.CreateObject("Percent").AddComponent<platform::ui::Text>();
    auto& loader = o.AddComponent<Async_Loading>();
    loader.loadingSlider = &bar;
    loader.loadingText = &text;
}

class AsyncLoadingTest : public FrontendTest {
protected:
    Async_Loading& loader() { return *platform::FindObjectOfType<Async_Loading>(); }
    // Frames from the press until "Mission1" is the scene, at most `limit`.
    int FramesUntilMission(int limit) {
        loader().loadButton();
        for (int f = 1; f <= limit; ++f) {
            Step();
            if (SceneName() == "Mission1") return f;
        }
        return -1;
    }
};

// The load itself is ready at once; the bar alone decides: 0.2 a second at 30 frames a second,
// the first fill step one frame after the press.
TEST_F(AsyncLoadingTest, MissionComesInWhenTheBarIsFullAndNotBefore) {
    platform::Engine::Get().SetBackgroundLoadRate(100.0f);
    const struct { float start, seconds; } cases[] = {{0.0f, 5.0f}, {0.5f, 2.5f}, {0.95f, 0.25f}};
    for (const auto& c : cases) {
        startFill = c.start;
        LoadMenu(BuildLoader);
        Step();
        const int frames = FramesUntilMission(400);
        EXPECT_GE(frames * frame, c.seconds) << c.start;
        EXPECT_LE(frames * frame, c.seconds + 4 * frame) << c.start;
    }
}

TEST_F(AsyncLoadingTest, PercentShowsTheRoundedFillOnTheWay) {
    startFill = 0.0f;
    LoadMenu(BuildLoader);
    Step();
    loader().loadButton();
    Step(86); // the load starts with the first fill step, one frame after the press: 86 x 0.2 / 30
    EXPECT_EQ(loader().loadingText->text, "<size=120>57%</size>");
    const struct {
        float fill;
        const char* text;
    } cases[] = {{0.0f, "<size=120>0%</size>"},   {0.004f, "<size=120>0%</size>"},   {0.005f, "<size=120>1%</size>"},
                 {0.57f, "<size=120>57%</size>"}, {0.999f, "<size=120>100%</size>"}, {1.0f, "<size=120>100%</size>"}};
    for (const auto& c : cases) EXPECT_EQ(Async_Loading::PercentText(c.fill), c.text) << c.fill;
}

TEST_F(AsyncLoadingTest, SecondPressWhileLoadingStartsNoSecondLoad) {
    startFill = 0.9f;
    LoadMenu(BuildLoader);
    Step();
    loader().loadButton();
    Step(3);
    loader().loadButton();
    EXPECT_TRUE(loader().isLoading());
    int frames = 0;
    while (SceneName() != "Mission1" && frames < 100) Step(), ++frames;
    EXPECT_EQ(SceneName(), "Mission1");
    EXPECT_LT(frames, 20);
}

// fill and fill1 on two images: with a speed too low to fill within a turn, they take turns of a
// little over 0.9 s, one growing from 0 while the other stays at 0.
TEST_F(AsyncLoadingTest, FillImagesTakeTurns) {
    LoadMenu([](Scene& s) {
        Object& a = s.CreateObject("A");
        auto& ia = a.AddComponent<platform::ui::Image>();
        a.AddComponent<fill>().my1 = &ia;
        a.GetComponent<fill>()->Speed = 0.1f;
        Object& b = s.CreateObject("B");
        auto& ib = b.AddComponent<platform::ui::Image>();
        b.AddComponent<fill1>().my1 = &ib;
        b.GetComponent<fill1>()->Speed = 0.1f;
    });
    auto& a = *platform::Find("A")->GetComponent<platform::ui::Image>();
    auto& b = *platform::Find("B")->GetComponent<platform::ui::Image>();
    EXPECT_TRUE(fill::run);
    Step(10);
    // fill1 took its second branch at once (it is not its turn): run went false, fill dropped out.
    int growingA = 0, growingB = 0, both = 0;
    float lastA = a.fillAmount(), lastB = b.fillAmount();
    for (int f = 0; f < 300; ++f) {
        Step();
        const bool ga = a.fillAmount() > lastA, gb = b.fillAmount() > lastB;
        growingA += ga;
        growingB += gb;
        both += ga && gb;
        lastA = a.fillAmount();
        lastB = b.fillAmount();
        EXPECT_TRUE(a.fillAmount() == 0.0f || b.fillAmount() == 0.0f) << "frame " << f;
    }
    EXPECT_EQ(both, 0);
    EXPECT_GT(growingA, 60);
    EXPECT_GT(growingB, 60);
}

} // namespace
