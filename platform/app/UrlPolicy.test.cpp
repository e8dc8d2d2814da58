/*
 * Checks UrlPolicy through its accepted output and its refusals. A table covers the schemes, hosts
 * and encoding with a fixed store address; separate tests vary that address and the URL's length.
 */
#include "platform/app/UrlPolicy.h"

#include <gtest/gtest.h>

using platform::UrlPolicy;

namespace {

constexpr const char* kStore = "https://store.example/apps/";

TEST(UrlPolicy, AllowsWebAndStoreLinksAndRefusesTheRest)
{
    struct Case {
        const char* url;
        const char* expected;  // nullptr: refused
    };
    // The accepted rows show that the scheme's case is kept and that a blank, a quote and UTF-8
    // bytes are encoded. The refused rows cover other schemes, no scheme ("-h"), no host, control
    // characters and store links without a page.
    const Case cases[] = {
        {"https://example.org/privacy", "https://example.org/privacy"},
        {"HTTP://Example.org", "HTTP://Example.org"},
        {"http://host:8080/a?b=c#d", "http://host:8080/a?b=c#d"},
        {"market://details?id=com.maker.game", "https://store.example/apps/details?id=com.maker.game"},
        {"market://search?q=pub:Maker Games", "https://store.example/apps/search?q=pub:Maker%20Games"},
        {"https://example.org/a b\"c", "https://example.org/a%20b%22c"},
        {"https://example.org/\xC3\xA9", "https://example.org/%C3%A9"},
        {"", nullptr},
        {"file:///etc/passwd", nullptr},
        {"javascript:alert(1)", nullptr},
        {"ftp://example.org", nullptr},
        {"mailto:a@example.org", nullptr},
        {"-h", nullptr},
        {"example.org/page", nullptr},
        {"https:", nullptr},
        {"https:///path", nullptr},
        {"http://user@/x", nullptr},
        {"https://example.org/\nline", nullptr},
        {"https://example.org/\x7f", nullptr},
        {"market://", nullptr},
        {"market:", nullptr},
    };
    for (const Case& c : cases) {
        // Names the failing row's URL in the test output.
        SCOPED_TRACE(c.url);
        std::string why;
        std::optional<std::string> got = UrlPolicy::Resolve(c.url, kStore, why);
        if (c.expected) {
            // ASSERT leaves the test here, so an empty result is never dereferenced on the next
            // line.
            ASSERT_TRUE(got.has_value()) << why;
            EXPECT_EQ(*got, c.expected);
        } else {
            EXPECT_FALSE(got.has_value()) << *got;
            // A refusal must come with a reason, because App logs it.
            EXPECT_FALSE(why.empty());
        }
    }
}

TEST(UrlPolicy, StoreLinksNeedAWebStoreAddress)
{
    std::string why;
    // This address has no final slash, so the policy has to add one before the page.
    EXPECT_EQ(UrlPolicy::Resolve("market://details?id=x", "https://s.example", why).value_or(""),
              "https://s.example/details?id=x");
    EXPECT_FALSE(UrlPolicy::Resolve("market://details?id=x", "", why));
    EXPECT_FALSE(UrlPolicy::Resolve("market://details?id=x", "file:///tmp/", why));
    // Checks the reason from the last call, where the address has a scheme but not a web one.
    EXPECT_NE(why.find("store web address"), std::string::npos);
}

TEST(UrlPolicy, RefusesOverlongUrls)
{
    std::string why;
    // The prefix has 20 bytes, so the URL is 4116 bytes long, over the limit of 4096. It is
    // otherwise valid, which leaves length as the cause of refusal.
    std::string url = "https://example.org/" + std::string(UrlPolicy::kMaxLength, 'a');
    EXPECT_FALSE(UrlPolicy::Resolve(url, kStore, why));
}

}  // namespace
