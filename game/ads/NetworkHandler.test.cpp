/*
 * Checks how NetworkHandler chooses its URL and how its outcome reaches a delegate, using a
 * loopback server and a recording component. Zephrolocal::xmltype is shared static state, so each
 * test sets the stage it needs before calling seturl.
 */
#include "game/ads/AdsTestWorld.h"

#include "game/ads/NetworkHandler.h"
#include "platform/scene/Describe.h"

using namespace adstest;

namespace {

// Records the one outcome a handler delivers.
class Outcome : public VoltaroNetworkHandlerDelegate {
    BL_COMPONENT(Outcome)
public:
    // A list rather than a single value, so that a second delivery would show up.
    std::vector<std::string> seen;
    void NetworkCallFailure(std::string message) override { seen.push_back("failure: " + message); }
    void NetworkCallSuccess(std::string text) override { seen.push_back("success: " + text); }
};
BL_DEFINE_COMPONENT(Outcome, VoltaroNetworkHandlerDelegate)
void Outcome::Describe(platform::Describer<Outcome>&) {}

class Handler : public AdsWorld {
protected:
    void SetUp() override {
        AdsWorld::SetUp();
        Load([](platform::Scene& s) { s.CreateObject("Delegate").AddComponent<Outcome>(); });
        outcome = platform::FindObjectOfType<Outcome>();
        // The two stages get different addresses, so a mix-up between them can't go unnoticed.
        ZephroAds::UR = server.Url("/global.txt");
        ZephroAds::AUR = server.Url("/account.txt");
    }
    Outcome* outcome = nullptr;
};

TEST_F(Handler, TheStageChoosesTheUrl) {
    NetworkHandler h(outcome);
    const struct {
        int stage;
        // Order matters here: stages 0 and 5 run after stage 2 on the same handler, so they expect
        // the account URL to be left in place.
        std::string url;
    } cases[] = {{1, ZephroAds::UR}, {2, ZephroAds::AUR}, {0, ZephroAds::AUR}, {5, ZephroAds::AUR}};
    for (const auto& c : cases) {
        Zephrolocal::xmltype = c.stage;
        h.seturl();
        EXPECT_EQ(h.url, c.url) << c.stage; // stages other than 1 and 2 keep the last URL
    }
}

TEST_F(Handler, DeliversOneOutcomeAndLetsGoOfItsDelegate) {
    server.Serve("/account.txt", 200, "the text");
    // Served with status 200, so only the "site-info" text can turn this reply into a failure.
    server.Serve("/global.txt", 200, "<p class=\"site-info\">placeholder</p>");
    const struct {
        int stage;
        const char* expect;
    } cases[] = {{2, "success: the text"}, {1, "failure: No Ad File Found"}};
    for (const auto& c : cases) {
        outcome->seen.clear();
        Zephrolocal::xmltype = c.stage;
        auto h = std::make_shared<NetworkHandler>(outcome);
        h->seturl();
        h->SetPackage("com.any");
        EXPECT_TRUE(h->package.empty()); // the property stores nothing
        ASSERT_TRUE(StepUntil([&] { return !outcome->seen.empty(); }, 3.0f));
        // Extra frames give a wrongly repeated outcome time to arrive before the exact comparison.
        Step(kFrame * 3);
        EXPECT_EQ(outcome->seen, std::vector<std::string>{c.expect});
        EXPECT_FALSE(h->networkDelegate);
    }
}

TEST_F(Handler, OfflineSendsNothingAndDeliversNothing) {
    platform::Reachability::SetMode(platform::NetworkMode::Offline);
    auto h = std::make_shared<NetworkHandler>(outcome);
    Zephrolocal::xmltype = 2;
    h->seturl();
    h->SetPackage("com.any");
    Step(0.5f);
    EXPECT_TRUE(Logged("Internet Not Available..."));
    EXPECT_TRUE(outcome->seen.empty());
    EXPECT_EQ(server.Hits("/account.txt"), 0);
}

TEST_F(Handler, ADestroyedDelegateEndsTheWait) {
    server.Route("/account.txt", [](platform::testing::LoopbackConnection& c) {
        // The reply is held back 400 ms so that the delegate is destroyed while the request is
        // still under way.
        c.Sleep(400);
        c.Send(platform::testing::LoopbackServer::Response(200, "late"));
    });
    Zephrolocal::xmltype = 2;
    auto h = std::make_shared<NetworkHandler>(outcome);
    h->seturl();
    h->SendRequest();
    platform::Destroy(outcome->object());
    Step(kFrame);
    EXPECT_TRUE(SettleTransfers(3.0));
    Step(kFrame * 2);
    // The waiting routine holds a shared_ptr to the handler; a count of 1 leaves only the test's
    // own.
    EXPECT_EQ(h.use_count(), 1); // the routine that held it is gone
}

} // namespace
