/*
 * Holds each paged list to one rule for the page parameter by running every list through the same
 * table of values. A list is first read without a page, and that answer serves as the reference
 * for page=1. Refused values must name the page field, and a page past the end must be empty. A
 * new paged list belongs in pagedLists, a new spelling of a page in pageCases.
 */
#include "tests/devserver/dev_server_binary.h"

#include "tools/devserver/texts.h"

namespace zendor::devserver::test {
namespace {

// Every list the API pages, as the seeded user asks for it.
constexpr const char* pagedLists[] = {
    "quiz/package",
    "quiz/category/list/packs/100",
    "quiz/category/list",
    "quiz/category/list/10",
    "quiz/suggested-field",
    "comments/list/501",
    "user-purchases/quiz-package/list",
    "user-purchases/subscribe-pack/list/",
    "subscribe-packs/list",
    "ticket/list",
    "exam/list?type=public",
    "user-purchases/exam/list",
    "exam/exam-result",
    "exam/exam-answer-sheet/804?size=100",
    "financial/receipt",
};

// The "page" values as they go on the wire (already encoded) and whether a list takes them.
struct PageCase {
    const char* sent;
    // Holds the page number the answer must report in its pagination when the value is taken.
    std::optional<int> currentPage; // none: refused with 400
};

// Taken are plain whole numbers from 1 to 999999 without sign, space or leading zero. 1000000 is
// the first number too large, and the twenty nines would overflow even a 64-bit integer. An empty
// value is refused, although leaving the parameter out is fine.
constexpr PageCase pageCases[] = {
    {"", std::nullopt},
    {"0", std::nullopt},
    {"-1", std::nullopt},
    {"%2B1", std::nullopt}, // "+1"
    {"%201", std::nullopt}, // " 1"
    {"01", std::nullopt},
    {"abc", std::nullopt},
    {"1.5", std::nullopt},
    {"1e3", std::nullopt},
    {"1000000", std::nullopt},
    {"99999999999999999999", std::nullopt},
    {"1", 1},
    {"999999", 999999}, // past the last page: an empty one
};

using ListPaging = ShippedDevServer;

TEST_F(ListPaging, EveryListReadsThePageByOneRule)
{
    const std::string access = accessFor(seededPhone);
    for (const char* list : pagedLists) {
        // Some lists already carry a query: exam/list?type=public goes on with &page=1, while
        // ticket/list needs ?page=1.
        const std::string base = std::string(list) + (std::string(list).find('?') == std::string::npos ? "?" : "&");
        // Asked without a page, a list must answer its first one.
        const Answer whole = get(list, access);
        ASSERT_EQ(whole.status, 200) << list << ": " << whole.body.dump();
        EXPECT_EQ(whole.body.at("metadata").at("pagination").at("current_page"), 1) << list;
        for (const PageCase& c : pageCases) {
            SCOPED_TRACE(std::string(list) + " page=" + c.sent);
            const Answer answer = get(base + "page=" + c.sent, access);
            if (!c.currentPage) {
                ASSERT_EQ(answer.status, 400) << answer.body.dump();
                EXPECT_EQ(errorField(answer), "page");
                EXPECT_EQ(errorDetail(answer), texts::fieldHasWrongKind("page"));
                // A refused request has no pagination to look at, so the checks below are skipped.
                continue;
            }
            ASSERT_EQ(answer.status, 200) << answer.body.dump();
            EXPECT_EQ(answer.body.at("metadata").at("pagination").at("current_page"), *c.currentPage);
            // Page 999999 is expected to be an empty array with status 200, not an error, and its
            // current_page must still say 999999 rather than the last real page.
            const Json expected = *c.currentPage == 1 ? whole.body.at("data") : Json::array();
            EXPECT_EQ(answer.body.at("data"), expected);
        }
    }
}

} // namespace
} // namespace zendor::devserver::test
