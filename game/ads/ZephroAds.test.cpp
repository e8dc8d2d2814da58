/*
 * Checks how an ad configuration document turns into the promoted list, the URLs and the next
 * stage, and how the stages follow one another. The parsing tests hand plain XML straight to
 * ZephroAds and look at its statics. The StageFlow tests ship an enciphered local document, load a
 * scene with the controller and the icon prefetch, and step the engine while documents come from a
 * loopback server. The state is process-wide, so tests set the stage they start from, and the loop
 * over bad answers resets everything between its cases.
 */
#include "game/ads/AdsTestWorld.h"

#include "game/ads/AdIDs.h"
#include "game/ads/IconCache.h"
#include "platform/crypto/Base64.h"

using namespace adstest;

namespace {

TEST(ZephroAdsNames, PackageIdOfAnIconUrl) {
    const struct {
        const char* url;
        const char* id;
    } cases[] = {
        {"http://h/icons/com.maker.game.png", "com.maker.game"},
        {"https://h:8080/a/b/com.x.jpg", "com.x"},
        {"com.maker.game", "com.maker.game"},             // no "/": itself
        {"http://h/icons/noext", "http://h/icons/noext"}, // no ".": itself
        {"icons/plain", "icons/plain"},                   // no ".": itself
        {"http://h/../../x", "x"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ZephroAds::GetProductName(c.url), c.id) << c.url;
}

class ZephroAdsParse : public AdsWorld {
protected:
    // Enters after the deciphering step, so a test can write its XML in the clear. The list, the
    // URLs and the stage are up to date when it returns.
    void Parse(const std::string& plain) { ZephroAds::setDataObj(plain); }
};

TEST_F(ZephroAdsParse, LocalDocumentOfTheSecondImplementationGivesTheListAndUrls) {
    // Stage 0 stands for the local document; a good parse leads on to stage 2, the account
    // document.
    Zephrolocal::xmltype = 0;
    auto plain = platform::DocumentCipher::Decipher(Fixture("local.enc.txt"), kPass);
    ASSERT_TRUE(plain);
    Parse(*plain);
    // NativePopupCount 3 with Package1 and Package3 only: two candidates, in order.
    ASSERT_EQ(ZephroAds::arlist.size(), 2u);
    EXPECT_EQ(ZephroAds::GetProductName(ZephroAds::arlist[0]), "com.blackline.nightraid");
    EXPECT_EQ(ZephroAds::GetProductName(ZephroAds::arlist[1]), "com.blackline.seastrike");
    EXPECT_EQ(AdIDs::NativePopupCount, 3);
    // The size follows NativePopupCount, not the candidates found: three empty entries although
    // only two packages were listed.
    EXPECT_EQ(ZephroAds::arrpackages, std::vector<std::string>(3));
    EXPECT_EQ(AGameUtils::MORE_APPS_DN, "Blackline Games");
    EXPECT_EQ(ZephroAds::UR, "http://127.0.0.1:18080/global.txt");
    EXPECT_EQ(ZephroAds::AUR, "http://127.0.0.1:18080/account.txt");
    EXPECT_EQ(Zephrolocal::xmltype, 2);
    EXPECT_TRUE(ZephroAds::isDataRead);
}

TEST_F(ZephroAdsParse, InstalledAppsAreDroppedAndTheLastElementWins) {
    platform::App::SetInstalledPackages({"com.b"});
    Zephrolocal::xmltype = 1;
    Parse(
        "<r><IDs NativePopupCount=\"2\" Package1=\"http://h/com.a.png\" Package2=\"http://h/com.b.png\" DN=\"d\" "
        "UR=\"u\" AUR=\"a\"/>"
        "<IDs NativePopupCount=\"1\" Package1=\"http://h/com.c.png\" DN=\"d2\" UR=\"u2\" AUR=\"a2\"/></r>");
    // Each IDs element rebuilds the list instead of adding to it, so com.a from the first element
    // is gone although it is not installed.
    EXPECT_EQ(ZephroAds::arlist, std::vector<std::string>{"http://h/com.c.png"});
    EXPECT_EQ(AGameUtils::MORE_APPS_DN, "d2");
    EXPECT_EQ(Zephrolocal::xmltype, 1); // the global stage stays
}

TEST_F(ZephroAdsParse, StageTransitions) {
    const std::string doc = Document("NativePopupCount=\"0\" DN=\"d\" UR=\"u\" AUR=\"a\"");
    // Stage 0 moves to 2. Stage 2 moves to 1 only when the counter is not zero, and the counter
    // then goes back to 0; with a zero counter it stays. Stage 1 is the last one and leaves the
    // counter alone.
    const struct {
        int stage;
        int counter;
        int nextStage;
        int nextCounter;
    } cases[] = {{0, 0, 2, 0}, {2, 2, 1, 0}, {2, 0, 2, 0}, {1, 2, 1, 2}};
    for (const auto& c : cases) {
        Zephrolocal::xmltype = c.stage;
        ZephroAds::isadIDS_loadcounter = c.counter;
        ZephroAds::zephroAdsSdk_initialized = true;
        Parse(doc);
        EXPECT_EQ(Zephrolocal::xmltype, c.nextStage) << c.stage << "/" << c.counter;
        EXPECT_EQ(ZephroAds::isadIDS_loadcounter, c.nextCounter) << c.stage << "/" << c.counter;
        // Only the step from 2 to 1 clears the flag: the row {2, 2} expects false, the other three
        // keep the true set before the parse.
        EXPECT_EQ(ZephroAds::zephroAdsSdk_initialized, !(c.stage == 2 && c.counter != 0));
    }
}

TEST_F(ZephroAdsParse, BrokenDocumentsFailWithoutLosingTheList) {
    Zephrolocal::xmltype = 1;
    Parse(Document("NativePopupCount=\"1\" Package1=\"http://h/com.good.png\" DN=\"d\" UR=\"u\" AUR=\"a\""));
    // A copy, because the next parse rebuilds arlist in place.
    const auto good = ZephroAds::arlist;
    ASSERT_EQ(good.size(), 1u);
    // Not XML: the previous document is parsed again.
    Parse("<Config><IDs");
    EXPECT_TRUE(Logged("XML error"));
    EXPECT_EQ(ZephroAds::arlist, good);
    // Missing DN in the global stage: the list of that element was rebuilt, then it fails.
    EXPECT_THROW(Parse(Document("NativePopupCount=\"1\" Package1=\"http://h/com.other.png\" UR=\"u\" AUR=\"a\"")),
                 std::runtime_error);
    EXPECT_EQ(ZephroAds::arlist, std::vector<std::string>{"http://h/com.other.png"});
    // In turn: not a number, below zero, too big for a 32-bit int (whose top is 2147483647), and a
    // value that fits an int but exceeds kMaxPromoted, 256.
    for (const char* count : {"\"abc\"", "\"-1\"", "\"99999999999\"", "\"100000\""})
        EXPECT_THROW(Parse(Document(std::string("NativePopupCount=") + count + " DN=\"d\" UR=\"u\" AUR=\"a\"")),
                     std::runtime_error)
            << count;
    // The earlier parses left a document in xmlObj, which would be parsed again; it has to go
    // before the case without a fallback can be tried.
    ZephroAds::xmlObj.reset();
    EXPECT_THROW(ZephroAds::setDataObj("not xml"), std::runtime_error); // nothing earlier to fall back on
    EXPECT_FALSE(ZephroAds::xmlObj);
}

TEST_F(ZephroAdsParse, PackageIdsThatAreNotPlainIdsAreSkipped) {
    // The stage matters: this document has no DN, which stage 2 accepts and stage 1 answers with
    // an exception.
    Zephrolocal::xmltype = 2;
    std::string longId(300, 'a');
    const std::string doc =
        "<r><IDs NativePopupCount=\"6\" Package1=\"http://h/ok.app.png\" Package2=\"a/b\" Package3=\"..\" "
        "Package4=\"http://h/" +
        longId + ".png\" Package5=\"http://h/.png\" Package6=\"http://h/x&#0;y.png\"/></r>";
    ZephroAds::setDataObj(doc);
    EXPECT_EQ(ZephroAds::arlist, std::vector<std::string>{"http://h/ok.app.png"});
}

TEST_F(ZephroAdsParse, DesktopLeavesTheListAloneAndHaltStopsParsing) {
    platform::App::SetPlatform(platform::RuntimePlatform::Desktop);
    ZephroAds::arlist = {"kept"};
    Zephrolocal::xmltype = 2;
    Parse(Document("NativePopupCount=\"2\" Package1=\"http://h/com.a.png\""));
    EXPECT_EQ(ZephroAds::arlist, std::vector<std::string>{"kept"});
    EXPECT_TRUE(Logged("Else Android AdIcon"));
    EXPECT_EQ(ZephroAds::getaddsurlpackage(), ""); // the entries are never filled
    ZephroAds::HaltEverything = true;
    ZephroAds::setDataObj("<r/>");
    EXPECT_FALSE(ZephroAds::isDataRead);
    ZephroAds::init(std::string("anything")); // nothing happens while halted
    // A finished fetch leaves a trace here: the flows below end with the counter at 2 after a good
    // document and at 1 after a failure. Zero shows that init did neither.
    EXPECT_EQ(ZephroAds::isadIDS_loadcounter, 0);
}

// --- the stages end to end, against the loopback server ---

class StageFlow : public AdsWorld {
protected:
    void SetUp() override {
        AdsWorld::SetUp();
        for (const char* id : {"com.local.one", "com.account.one", "com.global.one", "com.global.two"})
            server.Serve(std::string("/icons/") + id + ".png", 200, Png(32, platform::Color(0.1f, 0.5f, 0.9f, 1.0f)),
                         "image/png");
        // Each document promotes packages of its own, so the IDs in the list tell which stage
        // built it.
        local = Document("NativePopupCount=\"1\" Package1=\"" + server.Url("/icons/com.local.one.png") +
                         "\" DN=\"Local Dev\" UR=\"" + server.Url("/global.txt") + "\" AUR=\"" +
                         server.Url("/account.txt") + "\"");
        // The account document gives no UR, so the global document is still fetched from the
        // address that the local document set.
        account = Document("NativePopupCount=\"1\" Package1=\"" + server.Url("/icons/com.account.one.png") + "\"");
        global = Document("NativePopupCount=\"2\" Package1=\"" + server.Url("/icons/com.global.one.png") +
                          "\" Package2=\"" + server.Url("/icons/com.global.two.png") + "\" DN=\"Global Dev\" UR=\"" +
                          server.Url("/global.txt") + "\" AUR=\"" + server.Url("/account.txt") + "\"");
    }
    void Start() {
        // Shipped before the scene loads, because the controller reads it as soon as it runs: one
        // frame later the list already holds com.local.one.
        Ship("UserDetails.xml", Encipher(local));
        Load([](platform::Scene& s) {
            platform::Object& sdk = s.CreateObject("AdSdk");
            sdk.AddComponent<AGameUtils>().GameId = kGameId;
            sdk.AddComponent<Zephrolocal>();
            s.CreateObject("LoadAdIcon").AddComponent<LoadAdIcon>();
        });
    }
    // Compares package IDs instead of full addresses, which contain the loopback server's own
    // address.
    std::vector<std::string> Ids() const {
        std::vector<std::string> out;
        for (const auto& u : ZephroAds::arlist) out.push_back(ZephroAds::GetProductName(u));
        return out;
    }
    std::string local, account, global;
};

TEST_F(StageFlow, LocalThenAccountThenGlobalThenThePrefetch) {
    server.Serve("/account.txt", 200, Encipher(account));
    server.Serve("/global.txt", 200, Encipher(global));
    Start();
    Step(kFrame);
    EXPECT_EQ(Ids(), std::vector<std::string>{"com.local.one"});
    EXPECT_EQ(Zephrolocal::xmltype, 2);
    // The stage becomes 1 when the account document is parsed, so stepping stops between the two
    // fetches and the account list can be seen before the global one replaces it.
    ASSERT_TRUE(StepUntil([] { return Zephrolocal::xmltype == 1; }, 3.0f));
    EXPECT_EQ(Ids(), std::vector<std::string>{"com.account.one"});
    // onetimecall turns false when the loading ends, after a failure as well as after success; the
    // list and the counter tell which it was.
    ASSERT_TRUE(StepUntil([] { return !Zephrolocal::onetimecall; }, 3.0f));
    EXPECT_EQ(Ids(), (std::vector<std::string>{"com.global.one", "com.global.two"}));
    EXPECT_EQ(AGameUtils::MORE_APPS_DN, "Global Dev");
    EXPECT_EQ(ZephroAds::isadIDS_loadcounter, 2);
    EXPECT_EQ(server.Hits("/account.txt"), 1);
    EXPECT_EQ(server.Hits("/global.txt"), 1);
    // The prefetch walks the promoted list into the cache.
    ASSERT_TRUE(StepUntil([] { return IconCache::Exists("com.global.two"); }, 3.0f));
    // The walk follows the list order, so once the second icon is stored the first must be there
    // too.
    EXPECT_TRUE(IconCache::Exists("com.global.one"));
    EXPECT_EQ(platform::FindObjectOfType<LoadAdIcon>()->iterateicon, 2);
    EXPECT_TRUE(platform::App::KeepScreenAwake());
}

// A downloaded document may list any address; only http and https are fetched from it. A local
// picture it names is neither read nor copied into the icon cache, while the http icons beside it
// are, and the walk stops where the refused address stands.
TEST_F(StageFlow, ALocalFileNamedByADownloadedDocumentIsNeverRead) {
    const fs::path secret = root.path() / "elsewhere" / "com.stolen.png";
    fs::create_directories(secret.parent_path());
    // A valid picture that exists on disk, so a refusal can only come from its address, not from a
    // missing or broken file.
    std::ofstream(secret, std::ios::binary) << Png(8, platform::Color::White());
    global = Document("NativePopupCount=\"2\" Package1=\"" + server.Url("/icons/com.global.one.png") +
                      "\" Package2=\"file://" + secret.string() + "\" DN=\"Global Dev\"");
    server.Serve("/account.txt", 200, Encipher(account));
    server.Serve("/global.txt", 200, Encipher(global));
    Start();
    ASSERT_TRUE(StepUntil([] { return !Zephrolocal::onetimecall; }, 3.0f));
    // The file address does enter the promoted list; it is turned down only when the prefetch
    // tries to fetch it.
    ASSERT_EQ(ZephroAds::arlist.size(), 2u);
    ASSERT_TRUE(StepUntil([] { return IconCache::Exists("com.global.one"); }, 3.0f));
    // Something that must not happen cannot be waited for, so the walk gets half a second to reach
    // the second entry.
    Step(0.5f);
    EXPECT_FALSE(IconCache::Exists("com.stolen"));
    EXPECT_FALSE(fs::exists(DataDir() / "com.stolen.png"));
    // Index 1 is the refused entry; a complete walk over two icons ends at 2.
    EXPECT_EQ(platform::FindObjectOfType<LoadAdIcon>()->iterateicon, 1);
    EXPECT_TRUE(Logged("only http and https URLs are fetched"));
}

TEST_F(StageFlow, OfflineFetchesNothingAndKeepsTheLocalList) {
    // Set before Start, since reachability is asked when the request is about to be sent.
    platform::Reachability::SetMode(platform::NetworkMode::Offline);
    Start();
    Step(1.0f);
    EXPECT_TRUE(ZephroAds::HaltEverything);
    EXPECT_EQ(ZephroAds::isadIDS_loadcounter, 1);
    EXPECT_FALSE(Zephrolocal::onetimecall); // the loading ends at once
    EXPECT_EQ(Ids(), std::vector<std::string>{"com.local.one"});
    EXPECT_EQ(server.Hits("/account.txt"), 0);
}

TEST_F(StageFlow, AFailedAccountFetchEndsTheLoading) {
    server.Serve("/account.txt", 404, "no");
    server.Serve("/global.txt", 200, Encipher(global));
    Start();
    ASSERT_TRUE(StepUntil([] { return !Zephrolocal::onetimecall; }, 4.0f));
    EXPECT_EQ(ZephroAds::isadIDS_loadcounter, 1);
    // The stage advances only when a document is parsed, so a failed fetch leaves it at the
    // account stage.
    EXPECT_EQ(Zephrolocal::xmltype, 2);
    // The global address was already known from the local document, yet a failed account fetch
    // ends the chain instead of skipping ahead.
    EXPECT_EQ(server.Hits("/global.txt"), 0);
    EXPECT_EQ(Ids(), std::vector<std::string>{"com.local.one"});
    EXPECT_FALSE(IconCache::Exists("com.local.one")); // no prefetch either
}

TEST_F(StageFlow, ThePlaceholderPageOfAHostIsNoDocument) {
    // The status is 200, so the transfer itself succeeds and the content alone must give the page
    // away.
    server.Serve("/account.txt", 200, "<html><div class=\"site-info\">parked</div></html>");
    Start();
    ASSERT_TRUE(StepUntil([] { return !Zephrolocal::onetimecall; }, 4.0f));
    EXPECT_EQ(ZephroAds::isadIDS_loadcounter, 1);
    EXPECT_EQ(Ids(), std::vector<std::string>{"com.local.one"});
}

TEST_F(StageFlow, HostileAccountAnswersKeepTheLocalListAndEndInTime) {
    const std::string good = Encipher(account);
    // Two shapes that strain a parser: 100000 elements side by side here, and below 2000 opened
    // inside one another and never closed.
    std::string many = "<r>";
    for (int i = 0; i < 100000; ++i) many += "<IDs/>";
    many += "</r>";
    std::string deep;
    for (int i = 0; i < 2000; ++i) deep += "<IDs>";
    // The damage is done to the decoded bytes, which are then encoded again: the text stays valid
    // Base64, so the failure has to come from the deciphering.
    auto bytes = *platform::Base64::Decode(good);
    auto truncated = bytes;
    truncated.resize(bytes.size() - 7);
    auto badPadding = bytes;
    badPadding[bytes.size() - 33] ^= 0x5A;
    using platform::testing::LoopbackConnection;
    const struct {
        std::string name;
        std::function<void(platform::testing::LoopbackServer&)> serve;
    } cases[] = {
        {"drip",
         [](auto& s) {
             s.Route("/account.txt", [](LoopbackConnection& c) {
                 if (!c.Send("HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\n")) return;
                 // One byte per pause keeps the transfer moving, so a check for silence would not
                 // end it; the promised 5000 bytes need 5000 pauses, and a limit on the total time
                 // has to stop it.
                 while (c.Send("A") && c.Sleep(50)) {}
             });
         }},
        {"endless",
         [](auto& s) {
             s.Route("/account.txt", [](LoopbackConnection& c) {
                 if (!c.Send("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n")) return;
                 // The chunk size is hexadecimal: 1000 is 4096, the length of the body. No closing
                 // zero chunk is sent, so the loop runs until the client hangs up and Send fails.
                 const std::string chunk = "1000\r\n" + std::string(4096, 'A') + "\r\n";
                 while (c.Send(chunk)) {}
             });
         }},
        {"loop", [](auto& s) { s.Redirect("/account.txt", "/account.txt"); }},
        {"to-file", [](auto& s) { s.Redirect("/account.txt", "file:///etc/passwd"); }},
        {"other-port", [](auto& s) { s.Redirect("/account.txt", "http://127.0.0.1:1/account.txt"); }},
        {"false-length",
         [](auto& s) {
             // Promises 900 bytes, sends 4 and holds the connection open, so the client sees
             // neither the rest nor an early close.
             s.Route("/account.txt", [](LoopbackConnection& c) {
                 c.Send("HTTP/1.1 200 OK\r\nContent-Length: 900\r\n\r\nAAAA");
                 c.Sleep(4000);
             });
         }},
        {"500", [](auto& s) { s.Serve("/account.txt", 500, "oops"); }},
        {"not-base64", [](auto& s) { s.Serve("/account.txt", 200, "<Config><IDs NativePopupCount=\"9\"/></Config>"); }},
        {"wrong-pass",
         [&](auto& s) {
             s.Serve("/account.txt", 200, platform::DocumentCipher::Encipher(account, "another-pass-phr"));
         }},
        {"truncated", [&](auto& s) { s.Serve("/account.txt", 200, platform::Base64::Encode(truncated)); }},
        {"bad-padding", [&](auto& s) { s.Serve("/account.txt", 200, platform::Base64::Encode(badPadding)); }},
        {"many-elements", [&](auto& s) { s.Serve("/account.txt", 200, Encipher(many)); }},
        {"deep", [&](auto& s) { s.Serve("/account.txt", 200, Encipher(deep)); }},
        {"entities",
         [&](auto& s) {
             // If the entity were expanded, the package would be "aaaa" and would replace the
             // local list; the check of the IDs below rules that out.
             s.Serve("/account.txt", 200,
                     Encipher("<!DOCTYPE r [<!ENTITY a \"aaaa\">]><Config><IDs NativePopupCount=\"1\" "
                              "Package1=\"&a;\"/></Config>"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once per test, not once per case, so the scene and both sets of statics are
        // put back here; otherwise the stage or list of one case would leak into the next.
        platform::Engine::Get().Reset();
        ZephroAds::Reset();
        Zephrolocal::ResetStatics();
        // A new server for each case starts with no routes and no hits, which the hit limits below
        // depend on.
        platform::testing::LoopbackServer hostile;
        // The local document names this case's server.
        local = Document("NativePopupCount=\"1\" Package1=\"" + hostile.Url("/icons/com.local.one.png") +
                         "\" DN=\"d\" UR=\"" + hostile.Url("/global.txt") + "\" AUR=\"" + hostile.Url("/account.txt") +
                         "\"");
        c.serve(hostile);
        hostile.Serve("/global.txt", 404, "no");
        const auto start = std::chrono::steady_clock::now();
        Start();
        Step(kFrame * 3);
        SettleTransfers(4.0);
        // Without this lower bound the list check would also pass if no request had been sent. The
        // upper bound of 6 is the first request plus five redirects.
        EXPECT_GE(hostile.Hits("/account.txt"), 1);
        EXPECT_LE(hostile.Hits("/account.txt"), 6); // a redirect loop stops after five
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The configured timeout plus one second of slack must cover each case, including the
        // answers that never finish.
        EXPECT_LT(elapsed, AGameUtils::Settings().requestTimeout + 1.0);
        // A transfer still running here could deliver its outcome into the next case.
        EXPECT_EQ(platform::Http::Active(), 0u);
        EXPECT_EQ(Ids(), std::vector<std::string>{"com.local.one"});
    }
    // Nothing was written but the icon cache's own files (none here) and the store.
    for (const auto& e : fs::directory_iterator(DataDir())) EXPECT_EQ(e.path().extension(), ".png") << e.path();
}

} // namespace
