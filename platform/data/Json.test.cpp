/*
 * Checks ParseJson and JsonValue from the outside: typed reads, limits, duplicate keys, error
 * messages, and edits followed by a dump. Each test parses its own literal texts and then reads
 * either the document or the error, message and warnings beside it. A parse that succeeds can
 * still carry warnings, so both are looked at together. The tests share no state and need no
 * order.
 */
#include "platform/data/Json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

TEST(Json, ReadsTypesMembersAndElementsInFileOrder) {
    JsonParse p = ParseJson(R"({"b": 2, "a": [1, 2.5, "x", true, null], "big": 9007199254740993})");
    ASSERT_TRUE(p.value) << p.message;
    const JsonValue& doc = *p.value;
    // Members keep the order of the text: "b" was written before "a", so storage sorted by key
    // would fail here.
    EXPECT_EQ(doc.members()[0].first, "b");
    EXPECT_TRUE(doc["b"].isInteger());
    EXPECT_EQ(doc["b"].AsInteger(), 2);
    EXPECT_EQ(doc["a"].size(), 5u);
    EXPECT_TRUE(doc["a"][1].isNumber());
    EXPECT_FALSE(doc["a"][1].isInteger());
    EXPECT_DOUBLE_EQ(doc["a"][1].AsNumber(), 2.5);
    EXPECT_EQ(doc["a"][2].AsString(), "x");
    EXPECT_TRUE(doc["a"][3].AsBool());
    EXPECT_TRUE(doc["a"][4].isNull());
    // The number is 2^53 + 1, which a double cannot hold; read through a double it would come back
    // as 9007199254740992.
    EXPECT_EQ(doc["big"].AsInteger(), 9007199254740993LL) << "integers keep every digit";
    // An absent key and an index past the end both read as null, so chained lookups need no check
    // at each step.
    EXPECT_TRUE(doc["missing"].isNull());
    EXPECT_TRUE(doc["a"][99].isNull());
    EXPECT_EQ(doc["b"]["not an object"].AsString(), "");
}

TEST(Json, RefusesOversizedDeepAndBrokenTexts) {
    struct Case {
        std::string text;
        JsonLimits limits;
        JsonParse::Error error;
    };
    // The first text is 101 bytes against a limit of 50. The second is only 80 bytes but nests 40
    // levels against a limit of 8, so size and depth are shown to be refused separately.
    const Case cases[] = {
        {std::string(100, ' ') + "1", {50, 8}, JsonParse::Error::TooLarge},
        {std::string(40, '[') + std::string(40, ']'), {4096, 8}, JsonParse::Error::TooDeep},
        {R"({"a": [1, 2,)", {}, JsonParse::Error::Invalid},
        {"", {}, JsonParse::Error::Invalid},
        {"{\"a\": \"\xff\xfe\"}", {}, JsonParse::Error::Invalid},
    };
    for (const Case& c : cases) {
        JsonParse p = ParseJson(c.text, c.limits);
        EXPECT_FALSE(p.value) << c.text.substr(0, 20);
        EXPECT_EQ(p.error, c.error) << c.text.substr(0, 20) << ": " << p.message;
        EXPECT_FALSE(p.message.empty());
    }
    // The depth limit is inclusive: eight levels under a limit of 8 still parse.
    EXPECT_TRUE(ParseJson(std::string(8, '[') + std::string(8, ']'), {4096, 8}).value);
}

// A key given twice in one object is not an error (the last value counts) but it is named, so a
// hand-edited data file that says a thing twice is noticed.
TEST(Json, KeysGivenTwiceInOneObjectAreNamed) {
    // Only a repeat within the same object counts; nested objects and sibling array elements may
    // reuse a key. Each use after the first adds one warning, so three uses of "a" give two.
    const struct {
        const char* text;
        std::vector<std::string> warnings;
    } cases[] = {
        {R"({"a": 1, "a": 2})", {"duplicate key \"a\": the last value counts"}},
        {R"({"x": {"k": 1, "y": 0, "k": 2}, "k": 3})", {"duplicate key \"k\": the last value counts"}},
        {R"({"a": 1, "b": {"a": 2}, "c": [{"a": 3}, {"a": 4}]})", {}},
        {R"([{"a": 1}, {"a": 1, "b": [], "b": {}}])", {"duplicate key \"b\": the last value counts"}},
        {"{\"\\u0001\u00e9\": 1, \"\\u0001\u00e9\": 2}", {"duplicate key \"\\u0001\\u00e9\": the last value counts"}},
        {R"({"a": 1, "a": 2, "a": 3})",
         {"duplicate key \"a\": the last value counts", "duplicate key \"a\": the last value counts"}},
    };
    for (const auto& c : cases) {
        const JsonParse p = ParseJson(c.text);
        ASSERT_TRUE(p.value) << c.text << ": " << p.message;
        EXPECT_EQ(p.warnings, c.warnings) << c.text;
    }
    EXPECT_EQ((*ParseJson(R"({"a": 1, "a": 2})").value)["a"].AsInteger(), 2);
    EXPECT_EQ(ParseJson(R"({"a": 1, "a": 2})").value->size(), 1u);
    std::string many = "{";
    for (int i = 0; i < 100; ++i) many += "\"k\": 1, ";
    // 100 uses of "k" are 99 repeats, of which 16 are reported.
    EXPECT_EQ(ParseJson(many + "\"end\": 0}").warnings.size(), 16u) << "the warnings are bounded";
}

// The parser quotes the text where it stopped; the message keeps only printable ASCII of it and
// drops the library's exception tag.
TEST(Json, ErrorMessagesNeverEchoRawBytes) {
    for (const std::string& text :
         {std::string("{\"levels\": [ {\"level\": 3, \xff\xfe }"), std::string("{\"levels\": [ \x1b[31mRED"),
          std::string("\x01\x02"), std::string("{\"a\": \"\xc3\x28\"}")}) {
        const JsonParse p = ParseJson(text);
        ASSERT_FALSE(p.value);
        EXPECT_EQ(p.message.rfind("not valid JSON: ", 0), 0u) << p.message;
        EXPECT_EQ(p.message.find("[json.exception"), std::string::npos) << p.message;
        for (const unsigned char c : p.message) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << p.message;
    }
    EXPECT_NE(ParseJson("{\"a\": 1, \xff}").message.find("\\xff"), std::string::npos) << "shown escaped";
}

TEST(Json, EditsAndDumpsBackToTheSameDocument) {
    JsonValue doc = *ParseJson(R"({"levels": [{"n": 1}, {"n": 2}], "keep": "x"})").value;
    doc.Find("levels")->At(1)->Erase("n");
    // Push hands back the element inside the array, so Set changes the document itself and not a
    // copy.
    doc.Find("levels")->Push(JsonValue::Object()).Set("n", 3);
    doc.Set("keep", "y");
    const JsonValue again = *ParseJson(doc.Dump()).value;
    EXPECT_EQ(again["levels"].size(), 3u);
    EXPECT_FALSE(again["levels"][1].Contains("n"));
    EXPECT_EQ(again["levels"][2]["n"].AsInteger(), 3);
    EXPECT_EQ(again["keep"].AsString(), "y");
}
