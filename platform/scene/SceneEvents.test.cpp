/*
 * Checks the order, lifetime and re-entrancy of scene events through the public calls, with
 * Recorder components as subscribers. Each test starts with scene A loaded, and most handlers
 * append a line to heard. Comparing that list with the expected one shows who heard an event, in
 * what order, and who stayed silent.
 */
#include "platform/scene/SceneEvents.h"

#include "platform/scene/TestComponents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;
using platform::testing::Recorder;

namespace {

struct Death {
    std::string who;
};
struct Noise {
    float loudness = 0.0f;
};

class SceneEventsTest : public ::testing::Test {
protected:
    // As a member it is constructed before the constructor body below sets the build list and
    // loads a scene.
    platform::testing::EngineFixtureReset reset;
    std::vector<std::string> heard;

    SceneEventsTest() {
        // A has index 0 and B index 1. B's builder adds nothing, so after a switch to it the only
        // objects left are kept ones.
        Engine::Get().SetBuildList({{"A", [](Scene& s) { s.CreateObject("InA"); }}, {"B", [](Scene&) {}}});
        Engine::Get().LoadSceneNow(0);
    }
    Recorder& Listener(const std::string& name) {
        Recorder& r = CreateObject(name).AddComponent<Recorder>();
        r.label = name;
        return r;
    }
    // `r` writes "name heard who" for every death.
    void HearDeaths(Recorder& r) {
        // The label is copied into the handler when it subscribes, so it has to be set before this
        // call; later changes to it do not show in heard.
        SceneEvents::Subscribe<Death>(
            r, [this, name = r.label](const Death& d) { heard.push_back(name + " heard " + d.who); });
    }
};

TEST_F(SceneEventsTest, EveryListenerHearsADeathInSubscriptionOrder) {
    Recorder& first = Listener("first");
    Recorder& second = Listener("second");
    Recorder& third = Listener("third");
    // Subscribed in a different order from creation, so the expected list can only come from
    // subscription order.
    HearDeaths(second);
    HearDeaths(first);
    HearDeaths(third);
    // If channels were not kept apart by type, "noise" would turn up in the list after the Death.
    SceneEvents::Subscribe<Noise>(first, [this](const Noise&) { heard.push_back("noise"); });
    SceneEvents::Publish(Death{"Enemy"});
    EXPECT_EQ(heard, (std::vector<std::string>{"second heard Enemy", "first heard Enemy", "third heard Enemy"}));
    EXPECT_EQ(SceneEvents::SubscriberCount<Death>(), 3u);
    EXPECT_EQ(SceneEvents::SubscriberCount<Noise>(), 1u);
}

TEST_F(SceneEventsTest, ADestroyedListenerHearsNothing) {
    Recorder& gone = Listener("gone");
    Recorder& disabled = Listener("disabled");
    Recorder& stays = Listener("stays");
    HearDeaths(gone);
    HearDeaths(disabled);
    HearDeaths(stays);
    Destroy(gone.object()); // outside a frame: at once
    disabled.SetEnabled(false);
    SceneEvents::Publish(Death{"A"});
    EXPECT_EQ(heard, (std::vector<std::string>{"disabled heard A", "stays heard A"}))
        << "a disabled listener still hears; only destruction ends a subscription";
    // Three subscribed and one was destroyed; the disabled listener still counts, which leaves
    // two.
    EXPECT_EQ(SceneEvents::SubscriberCount<Death>(), 2u);
}

TEST_F(SceneEventsTest, AListenerDestroyedDuringDispatchHearsNothingMore) {
    Recorder& killer = Listener("killer");
    // The victim sits below squad and only squad is destroyed, so its silence depends on the check
    // that walks up the parents.
    Object& squad = CreateObject("squad");
    Recorder& victim = squad.CreateChild("victim").AddComponent<Recorder>();
    victim.label = "victim";
    // In a frame Destroy is deferred to the end of the frame; the listener still must not hear.
    killer.onUpdate = [&](Recorder&) {
        SceneEvents::Publish(Death{"first"});
        // Published in the same frame, while squad's removal is still pending: a listener queued
        // for destruction must stay silent in later dispatches too.
        SceneEvents::Publish(Death{"second"});
    };
    SceneEvents::Subscribe<Death>(killer, [&](const Death& d) {
        heard.push_back("killer heard " + d.who);
        if (squad.activeSelf()) Destroy(squad); // the listener's parent goes
    });
    HearDeaths(victim);
    Ref<Object> victimObject(&victim.object());
    Engine::Get().Frame(0.02f);
    EXPECT_EQ(heard, (std::vector<std::string>{"killer heard first", "killer heard second"}));
    // The deferred destruction has run by the end of the frame, so the weak reference to the child
    // reads as null.
    EXPECT_FALSE(victimObject);
}

TEST_F(SceneEventsTest, HandlersMaySubscribeAndPublishWhileDispatching) {
    Recorder& a = Listener("a");
    Recorder& late = Listener("late");
    bool subscribed = false;
    SceneEvents::Subscribe<Death>(a, [&](const Death& d) {
        heard.push_back("a heard " + d.who);
        // Subscribes only on the first death; otherwise the second one would add another 40 and
        // publish noise again.
        if (!subscribed) {
            subscribed = true;
            // Enough new subscriptions to make the list grow under the running handler.
            for (int i = 0; i < 40; ++i) HearDeaths(late);
            SceneEvents::Publish(Noise{3.0f});
        }
    });
    SceneEvents::Subscribe<Noise>(a, [&](const Noise& n) {
        heard.push_back("noise " + std::to_string(int(n.loudness)));
        // Loudness 3 publishes 2, and 2 publishes 1, which is not above the limit. That ends the
        // nesting after three entries.
        if (n.loudness > 1.0f) SceneEvents::Publish(Noise{n.loudness - 1.0f}); // nested, same type
    });
    SceneEvents::Publish(Death{"x"});
    EXPECT_EQ(heard, (std::vector<std::string>{"a heard x", "noise 3", "noise 2", "noise 1"}))
        << "a subscription made during a dispatch hears the next event, not the one in flight";
    heard.clear();
    SceneEvents::Publish(Death{"y"});
    // One line from a and 40 from late, all of whose subscriptions were made during the previous
    // event.
    ASSERT_EQ(heard.size(), 41u);
    EXPECT_EQ(heard.front(), "a heard y");
    EXPECT_EQ(heard.back(), "late heard y");
}

TEST_F(SceneEventsTest, UnloadingTheSceneClearsItsChannels) {
    Recorder& kept = Listener("kept");
    DontDestroyOnLoad(kept.object());
    // The object already lives in the kept scene, but the subscription goes to the channels of A,
    // the active scene, and so ends with A.
    HearDeaths(kept);
    HearDeaths(Listener("local"));
    Engine::Get().LoadSceneNow(1);
    SceneEvents::Publish(Death{"after"});
    EXPECT_TRUE(heard.empty()) << "even a kept object's subscription ends with the scene";
    EXPECT_EQ(SceneEvents::SubscriberCount<Death>(), 0u);
    // Subscribing again reaches the channels of B, the scene that is now active.
    HearDeaths(kept);
    SceneEvents::Publish(Death{"again"});
    EXPECT_EQ(heard, (std::vector<std::string>{"kept heard again"}));
}

TEST_F(SceneEventsTest, AHandlerThatLoadsASceneEndsTheDispatch) {
    Recorder& loader = Listener("loader");
    HearDeaths(Listener("before"));
    SceneEvents::Subscribe<Death>(loader, [&](const Death&) {
        heard.push_back("loading");
        Engine::Get().LoadSceneNow(1);
    });
    // Subscribed behind the loader, so its missing line in heard proves that the dispatch stopped
    // after the handler that loaded the scene.
    HearDeaths(Listener("after"));
    SceneEvents::Publish(Death{"z"});
    EXPECT_EQ(heard, (std::vector<std::string>{"before heard z", "loading"}));
}

} // namespace
