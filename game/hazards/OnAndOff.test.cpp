#include "game/hazards/OnAndOff.h"

#include "game/hazards/HazardTestScene.h"
#include "platform/time/Time.h"

#include <gtest/gtest.h>

using namespace hazardtest;

namespace {

class OnAndOffTest : public HazardTest {
protected:
    Object* gas = nullptr;
    void SetUp() override {
        HazardTest::SetUp();
        extra = [this](platform::Scene& s) {
            Object& vent = s.CreateObject("GasVent");
            gas = &vent.CreateChild("Gas");
            vent.AddComponent<OnAndOff>().gas = gas;
        };
    }
    // Runs frames until `t` seconds of game time since the scene loaded.
    static void Until(double t) {
        while (platform::Time::timeSinceLevelLoad() < t - 1e-4) Frames(1);
    }
};

TEST_F(OnAndOffTest, TheGasFollowsItsTimetableInGameTime) {
    Load();
    struct Point {
        double at;
        bool shown;
    };
    // From 12 s on a show and a hide fall due together at every step; which wins is the
    // scheduler's order, so the table stops before.
    for (const Point p : {Point{4.9, true}, Point{6.9, true}, Point{7.1, false}, Point{11.9, false}}) {
        Until(p.at);
        EXPECT_EQ(gas->activeSelf(), p.shown) << p.at;
    }
}

TEST_F(OnAndOffTest, AFrozenGameFreezesTheTimetable) {
    Load();
    Until(6.5);
    platform::Time::SetTimeScale(0.0f);
    Seconds(10.0);
    EXPECT_TRUE(gas->activeSelf());
    platform::Time::SetTimeScale(1.0f);
    Seconds(0.4);
    EXPECT_TRUE(gas->activeSelf());
    Seconds(0.2);
    EXPECT_FALSE(gas->activeSelf());
}

TEST_F(OnAndOffTest, ASwitchedOffVentStopsItsTimetableForGood) {
    Load();
    Until(6.5);
    gas->parent()->SetActive(false);
    Until(9.0);
    gas->parent()->SetActive(true);
    Until(20.0);
    EXPECT_TRUE(gas->activeSelf());
}

}  // namespace
