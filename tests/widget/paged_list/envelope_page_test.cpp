/*
 * Checks how a response envelope becomes a page of items, and that the paging fields it carries
 * lead to the right last-page answer. The same rows go through both list shapes, which must give
 * equal pages.
 */
#include "core/widget/paged_list/envelope_page.h"

#include "core/base/model/immutable_list.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace zendor {
namespace {

struct Row {
    qint64 id = 0;
    // Lets whole vectors of rows be compared in the checks.
    bool operator==(const Row&) const = default;
};

// The two shapes list entities take: a plain list, or the shared immutable one.
struct RowList {
    std::optional<std::vector<Row>> data;
};
struct SharedRowList {
    std::optional<model::ImmutableList<Row>> data;
};

std::vector<Row> rows(int count)
{
    std::vector<Row> made;
    // Ids count from 0, so rows(3) holds 0, 1 and 2.
    for (int i = 0; i < count; ++i)
        made.push_back({i});
    return made;
}

ResponseMetadata paging(qint64 current, qint64 last)
{
    // The total is left empty; the page size, current page and last page are set.
    return {std::nullopt, Pagination{std::nullopt, kPageSize, current, last}};
}

TEST(EnvelopePage, CarriesTheRowsAndThePagingFieldsThatTellTheLastPage)
{
    struct Case {
        const char* name;
        int rowCount;
        qint64 current;
        qint64 last;
        bool lastPage;
    };
    const std::vector<Case> cases{
        {"a full page before the last", kPageSize, 1, 3, false},
        {"a full last page", kPageSize, 3, 3, true},
        {"a short page", 5, 1, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BaseResponse<RowList> plain{RowList{rows(c.rowCount)}, paging(c.current, c.last)};
        const BaseResponse<SharedRowList> shared{SharedRowList{model::ImmutableList<Row>(rows(c.rowCount))},
                                                 paging(c.current, c.last)};
        for (const PageOfItems<Row>& page : {pageOf(plain), pageOf(shared)}) {
            ASSERT_TRUE(page.items);
            EXPECT_EQ(*page.items, rows(c.rowCount));
            EXPECT_EQ(page.pagination, plain.pagination());
            EXPECT_EQ(isLastPage(page.items->size(), page.pagination), c.lastPage);
        }
    }
}

// No list is not an empty page: the loader counts it as a full one.
TEST(EnvelopePage, AnAnswerWithoutAListGivesNoRows)
{
    EXPECT_FALSE(pageOf(BaseResponse<RowList>{}).items);
    // Here the envelope has data but no list inside it; above, it has no data at all.
    EXPECT_FALSE(pageOf(BaseResponse<RowList>{RowList{}, paging(1, 1)}).items);
    // The paging fields come through even when the list is missing.
    EXPECT_EQ(pageOf(BaseResponse<RowList>{RowList{}, paging(1, 1)}).pagination, paging(1, 1).pagination);
}

} // namespace
} // namespace zendor
