/*
 * Checks the JSON tree on the way in and back out: one test reads values through chained lookups,
 * one feeds texts that must be refused for size, depth or syntax, and one edits a document and
 * parses its dump again.
 */
#include "platform/data/Json.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Json, ReadsTypesMembersAndElementsInFileOrder) {
    JsonParse p = ParseJson(R"({"b": 2, "a": [1, 2.5, "x", true, null], "big": 9007199254740993})");
    ASSERT_TRUE(p.value) << p.message;
    const JsonValue& doc = *p.value;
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
    // 2^53 + 1 is the first whole number a double cannot hold, so this fails if the integer is
    // read back through a double.
    EXPECT_EQ(doc["big"].AsInteger(), 9007199254740993LL) << "integers keep every digit";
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
    // The first text is 101 bytes against a cap of 50, the second nests 40 arrays against a limit
    // of 8 but stays within its byte cap. The bytes 0xff and 0xfe never occur in UTF-8.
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
    // Eight arrays under a limit of 8 still parse: only deeper nesting is refused.
    EXPECT_TRUE(ParseJson(std::string(8, '[') + std::string(8, ']'), {4096, 8}).value);
}

TEST(Json, EditsAndDumpsBackToTheSameDocument) {
    JsonValue doc = *ParseJson(R"({"levels": [{"n": 1}, {"n": 2}], "keep": "x"})").value;
    doc.Find("levels")->At(1)->Erase("n");
    // Push hands back the element stored in the array, so the chained Set edits the document and
    // not a copy.
    doc.Find("levels")->Push(JsonValue::Object()).Set("n", 3);
    doc.Set("keep", "y");
    const JsonValue again = *ParseJson(doc.Dump()).value;
    EXPECT_EQ(again["levels"].size(), 3u);
    EXPECT_FALSE(again["levels"][1].Contains("n"));
    EXPECT_EQ(again["levels"][2]["n"].AsInteger(), 3);
    EXPECT_EQ(again["keep"].AsString(), "y");
}
