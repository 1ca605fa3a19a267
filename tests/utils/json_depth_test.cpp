#include "core/base/json.h"

#include <gtest/gtest.h>

#include <string>

namespace zendor::test {
namespace {

// `levels` arrays, one inside the other, around a number.
std::string nestedArrays(int levels)
{
    return std::string(static_cast<std::size_t>(levels), '[') + "1" +
           std::string(static_cast<std::size_t>(levels), ']');
}

// `levels` objects, each holding the next under "a".
std::string nestedObjects(int levels)
{
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += R"({"a":)";
    text += "1";
    return text + std::string(static_cast<std::size_t>(levels), '}');
}

TEST(JsonDepth, AnAnswerNestedBeyondTheLimitIsRefusedBeforeAnythingCopiesIt)
{
    const struct {
        const char* name;
        std::string text;
        bool accepted;
    } cases[] = {
        {"arrays at the limit", nestedArrays(json::kMaxDepth), true},
        {"objects at the limit", nestedObjects(json::kMaxDepth), true},
        {"arrays one past it", nestedArrays(json::kMaxDepth + 1), false},
        {"objects one past it", nestedObjects(json::kMaxDepth + 1), false},
        // The deep value first, in an object with later keys, as a hostile server would send it.
        {"deep data before the envelope's other keys",
         R"({"data":)" + nestedArrays(60'000) + R"(,"metadata":{"error":null},"pagination":{}})", false},
        {"deep objects", nestedObjects(60'000), false},
    };
    for (const auto& given : cases) {
        SCOPED_TRACE(given.name);
        if (given.accepted) {
            EXPECT_NO_THROW(json::parse(given.text));
            EXPECT_FALSE(json::parseOrDiscarded(given.text).is_discarded());
        } else {
            EXPECT_THROW(json::parse(given.text), Json::parse_error);
            EXPECT_TRUE(json::parseOrDiscarded(given.text).is_discarded());
        }
    }
}

// Whatever nlohmann throws for text it cannot read reaches callers as a parse error, and
// parseOrDiscarded discards it: every answer goes through it.
TEST(JsonParse, TextThatCannotBeReadIsDiscardedWhateverTheParserThrows)
{
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"a syntax error", R"({"a":)"},
        {"a number too large", "1e400"},
        {"a number too small", R"({"data":[-1e400]})"},
        {"an integer too large for a real", "[" + std::string(400, '9') + "]"},
        {"a broken UTF-8 sequence", "\"\xC3\""},
        {"a byte order mark alone", "\xEF\xBB\xBF"},
        {"empty", ""},
    };
    for (const auto& given : cases) {
        SCOPED_TRACE(given.name);
        EXPECT_THROW(json::parse(given.text), Json::parse_error);
        EXPECT_TRUE(json::parseOrDiscarded(given.text).is_discarded());
    }
    EXPECT_EQ(json::parseOrDiscarded("\xEF\xBB\xBF {\"a\":1e300}"), Json::parse(R"({"a":1e300})"));
}

} // namespace
} // namespace zendor::test
