/*
 * Checks JSON intake: a bracket-depth scan over the raw text, and a parse that refuses text over a
 * size or depth limit, or with broken syntax, and gives the reason in an error string.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/json/RemoteJson.h"

namespace engine {
namespace {

TEST(RemoteJsonTest, DepthCountsOnlyBracketsOutsideStrings) {
    struct Case {
        const char* text;
        int depth;
    };
    // An escaped quote keeps its string open, so in the fifth case only the outer array and the
    // object count, giving 2. Closers with nothing open do not push the count below zero: "]]]]["
    // still reaches 1.
    for (const Case& c :
         {Case{"1", 0}, Case{"[]", 1}, Case{R"({"a": [1, {"b": []}]})", 4}, Case{R"(["[[[[", "]"])", 1},
          Case{R"(["\"[[[", {}])", 2}, Case{R"(["\\", [[]]])", 3}, Case{"]]]][", 1}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RemoteJson::Depth(c.text, 100), c.depth);
    }
}

TEST(RemoteJsonTest, LargerDeeperOrBrokenDocumentsAreRefused) {
    const JsonLimits limits{1000, 8};
    std::string error;
    EXPECT_TRUE(RemoteJson::Parse(std::string(8, '[') + std::string(8, ']'), limits, &error));
    EXPECT_FALSE(RemoteJson::Parse(std::string(9, '[') + std::string(9, ']'), limits, &error));
    EXPECT_NE(error.find("deeper"), std::string::npos);
    // Deep and unterminated: refused before the parser sees it.
    EXPECT_FALSE(RemoteJson::Parse(std::string(100000, '['), JsonLimits{200000, 64}, &error));
    EXPECT_NE(error.find("deeper"), std::string::npos);
    // The text is 1002 characters long, just over the limit of 1000, and only one level deep.
    EXPECT_FALSE(RemoteJson::Parse("[" + std::string(1000, ' ') + "]", limits, &error));
    EXPECT_NE(error.find("larger"), std::string::npos);
    for (const char* bad : {"", "{", "<html></html>", R"({"a": 1,})", "[1] [2]"}) {
        EXPECT_FALSE(RemoteJson::Parse(bad, limits, &error)) << bad;
        EXPECT_EQ(error, "not valid JSON");
    }
    const auto doc = RemoteJson::Parse(R"({"oppo": {"isShowAd": true}})", limits);
    ASSERT_TRUE(doc);
    EXPECT_TRUE((*doc)["oppo"]["isShowAd"].get<bool>());
}

}  // namespace
}  // namespace engine
