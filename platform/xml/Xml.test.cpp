/*
 * Checks the XML reader from both sides: a well-formed document must come back as a tree in
 * document order, and a refused one must give no tree and a non-empty reason. The second test runs
 * a table of texts through one loop, so another refusal needs just a row with its text and a
 * fragment of the expected message.
 */
#include "platform/xml/Xml.h"

#include <gtest/gtest.h>

using platform::Xml;
using platform::XmlLimits;

namespace {

TEST(Xml, ReadsElementsAndAttributesInDocumentOrder) {
    std::string why;
    auto root = Xml::Parse(R"(<?xml version="1.0" encoding="utf-8"?>
<Config><IDs NativePopupCount="3" Package1="a&amp;b" DN="M&#233;"/><!-- note --><Other/><IDs/></Config>)", &why);
    ASSERT_TRUE(root) << why;
    EXPECT_EQ(root->name, "Config");
    ASSERT_EQ(root->children.size(), 3u);
    const auto& ids = root->children[0];
    EXPECT_EQ(ids.name, "IDs");
    ASSERT_NE(ids.Attribute("NativePopupCount"), nullptr);
    EXPECT_EQ(*ids.Attribute("NativePopupCount"), "3");
    EXPECT_EQ(*ids.Attribute("Package1"), "a&b");
    // Character reference 233 is one character but two bytes in the UTF-8 the tree holds.
    EXPECT_EQ(*ids.Attribute("DN"), "M\xc3\xa9");
    EXPECT_EQ(ids.Attribute("Package2"), nullptr);
    EXPECT_EQ(ids.attributes[0].first, "NativePopupCount");
    EXPECT_EQ(root->children[1].name, "Other");
}

TEST(Xml, RefusesHostileAndBrokenDocumentsWithAReason) {
    std::string many = "<r>";
    for (int i = 0; i < 100000; ++i) many += "<IDs/>";
    many += "</r>";
    std::string deep;
    for (int i = 0; i < 5000; ++i) deep += "<a>";
    for (int i = 0; i < 5000; ++i) deep += "</a>";
    // The byte cap is raised to 1 MiB because the repeated-element text is 600007 bytes: under the
    // default 256 KiB its size would be refused before the element limit of 4096 is reached.
    const XmlLimits roomy{1u << 20, 32, 4096};
    const struct { std::string text; const char* reason; } cases[] = {
        {many, "elements"},
        {deep, "deeper"},
        {R"(<!DOCTYPE r [<!ENTITY x "boom">]><r a="&x;"/>)", ""},
        {R"(<!DOCTYPE r [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;">]><r>&b;</r>)", ""},
        {R"(<!DOCTYPE r SYSTEM "file:///etc/passwd"><r/>)", "document type"},
        {"<r><IDs></r>", "XML error"},
        {"", "XML"},
        {"just text", ""},
        {"<a/><b/>", ""},
        {std::string((1u << 20) + 1, ' '), "over the limit"},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(Xml::Parse(c.text, &why, roomy)) << c.text.substr(0, 60);
        EXPECT_FALSE(why.empty());
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
}

}  // namespace
