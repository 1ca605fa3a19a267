/*
 * Checks contentTextOf, which takes the top-level "text" string out of a serialized content
 * object. A readable object gives the decoded string, which may be empty; a missing or non-string
 * text, a root that is not an object, or broken JSON gives nullopt. A table runs through these
 * outcomes, and a second test covers arrays nested very deeply ahead of the text.
 */
#include "features/question_bank/database/content_text.h"

#include <gtest/gtest.h>

namespace zendor {
using namespace zendor::question_bank;
namespace {

// The reader the search copy uses in place of a whole parse: it must read what the parser
// reads, and nothing from what is not a content object.
TEST(ContentTextOf, ReadsTheTopLevelTextStringOnly)
{
    const struct {
        const char* json;
        std::optional<QString> text;
    } cases[] = {
        {R"({"id":1,"text":"گزینه اول","image":null})", QStringLiteral("گزینه اول")},
        {R"(  { "text" : "spaced" } )", QStringLiteral("spaced")},
        {R"({"id":-1.5e3,"ok":true,"no":false,"none":null,"text":"after values"})", QStringLiteral("after values")},
        {R"({"image":{"text":"nested"},"list":["text",{"text":1}],"text":"top"})", QStringLiteral("top")},
        {R"({"text":"a \"quoted\" \\ \/ \n\t\u06F1\u06f2 \ud83d\ude00"})",
         QStringLiteral("a \"quoted\" \\ / \n\t۱۲ \U0001F600")},
        {R"({"title":"text","text":""})", QString()},
        {R"({"image":{"text":"nested only"}})", std::nullopt},
        {R"({"text":12})", std::nullopt},
        {R"({"text":null})", std::nullopt},
        {R"({})", std::nullopt},
        {R"("a plain text")", std::nullopt},
        {R"(["text","x"])", std::nullopt},
        {R"(not json)", std::nullopt},
        {R"({"id":1 "text":"no comma"})", std::nullopt},
        {R"({"text":"unterminated)", std::nullopt},
        {R"({"text":"bad \x escape"})", std::nullopt},
        {R"({"text":"bad \u12G4"})", std::nullopt},
        {"", std::nullopt},
    };
    // A null QString equals an empty one, so the case with an empty text passes whichever of the
    // two the reader gives.
    for (const auto& c : cases)
        EXPECT_EQ(contentTextOf(QString::fromUtf8(c.json)), c.text) << c.json;
}

TEST(ContentTextOf, RefusesDeepNestingBeforeTheText)
{
    // The brackets balance, so this is well-formed JSON and the refusal comes from its depth of
    // 10,000; three levels still give "x".
    const QString deep = QStringLiteral("{\"a\":") + QString(QStringLiteral("[")).repeated(10'000) +
                         QString(QStringLiteral("]")).repeated(10'000) + QStringLiteral(",\"text\":\"x\"}");
    EXPECT_EQ(contentTextOf(deep), std::nullopt);
    const QString shallow = QStringLiteral("{\"a\":[[[1]]],\"text\":\"x\"}");
    EXPECT_EQ(contentTextOf(shallow), QStringLiteral("x"));
}

} // namespace
} // namespace zendor
