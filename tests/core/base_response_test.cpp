/*
 * Checks how server answers are decoded and encoded, how caught exceptions become a DataFailed,
 * and how paged lists build their query and recognise their last page. The tests work on values in
 * memory and share no state, so they can run in any order. Decoding takes the raw envelope plus a
 * parser for its data part; the failure tests throw for real, because the conversion reads the
 * exception being handled.
 */
#include "core/network/base_response.h"
#include "core/network/data_state.h"

#include <gtest/gtest.h>

namespace zendor {
namespace {

// Returning the element count makes it visible what the parser was given: [1, 2] yields 2.
int parseCount(const Json& data)
{
    return static_cast<int>(data.size());
}

TEST(BaseResponse, DecodesEnvelopeCases)
{
    const auto paged = BaseResponse<int>::fromJson(
        Json::parse(
            R"({"data": null, "metadata": {"pagination": {"total": 3, "page_size": 20, "current_page": 1, "last_page": 1}}})"),
        parseCount);
    // A JSON null has size 0, so had the parser been run on it, data would be 0 instead of empty.
    EXPECT_EQ(paged.data, std::nullopt);
    ASSERT_TRUE(paged.pagination());
    EXPECT_EQ(paged.pagination()->current_page, paged.pagination()->last_page);
    EXPECT_EQ(paged.pagination()->total, 3);

    bool parserCalled = false;
    // With no data key the parser must not run at all, which the flag records. Metadata ends up
    // empty both when missing, as here, and when null, as below.
    const auto empty = BaseResponse<int>::fromJson(Json::object(), [&](const Json&) {
        parserCalled = true;
        return 0;
    });
    EXPECT_FALSE(parserCalled);
    EXPECT_EQ(empty.data, std::nullopt);
    EXPECT_EQ(empty.metadata, std::nullopt);

    const auto withData = BaseResponse<int>::fromJson(Json::parse(R"({"data": [1, 2], "metadata": null})"), parseCount);
    EXPECT_EQ(withData.data, 2);
    EXPECT_EQ(withData.metadata, std::nullopt);
}

TEST(BaseResponse, RejectsValuesOfTheWrongKind)
{
    // Wrong kinds at several depths: a string or a fraction for a whole number, a number or bool
    // for text, a string or list for an object. Each must throw instead of being converted or
    // taken as missing.
    const char* malformed[] = {
        R"({"metadata": {"pagination": {"total": "3"}}})",
        R"({"metadata": {"pagination": {"current_page": 1.5}}})",
        R"({"metadata": {"error": {"detail": 7}}})",
        R"({"metadata": {"error": {"field": true}}})",
        R"({"metadata": "x"})",
        R"({"metadata": {"pagination": []}})",
    };
    for (const char* body : malformed)
        EXPECT_THROW(BaseResponse<int>::fromJson(Json::parse(body), parseCount), json::KindError) << body;
}

TEST(BaseResponse, EncodesKeysAsTheServerExpects)
{
    // Pagination and ResponseError write unset fields as null, whereas the metadata and
    // ErrorResponse leave them out.
    EXPECT_EQ(Pagination{}.toJson().dump(), R"({"total":null,"page_size":null,"current_page":null,"last_page":null})");
    EXPECT_EQ(ResponseMetadata{}.toJson().dump(), "{}");
    EXPECT_EQ(ResponseError{}.toJson().dump(), R"({"field":null,"detail":null})");
    EXPECT_EQ(ErrorResponse{}.toJson().dump(), "{}");
    const ErrorResponse error{ResponseMetadata{ResponseError{std::nullopt, QString("رمز نادرست")}, std::nullopt}};
    // The unset field is written as null and must come back as unset for the two to be equal.
    EXPECT_EQ(ErrorResponse::fromJson(error.toJson()), error);
}

TEST(AppNetworkResponseException, ReasonFollowsTheStatus)
{
    const struct {
        std::optional<int> status;
        AppNetworkExceptionReason reason;
    } cases[] = {
        {401, AppNetworkExceptionReason::unauthorized},           {429, AppNetworkExceptionReason::tooManyRequests},
        {500, AppNetworkExceptionReason::responseError},          {404, AppNetworkExceptionReason::responseError},
        {std::nullopt, AppNetworkExceptionReason::responseError},
    };
    // The -1 only lets a failure message print the case without a status; the exception still gets
    // the empty one.
    for (const auto& c : cases)
        EXPECT_EQ(AppNetworkResponseException(std::nullopt, c.status).reason(), c.reason) << c.status.value_or(-1);
    EXPECT_EQ(AppNetworkResponseException().data(), std::nullopt);
    EXPECT_EQ(NoInternetException().reason(), AppNetworkExceptionReason::noInternet);
    EXPECT_EQ(model::toText(AppNetworkExceptionReason::tooManyRequests), "AppNetworkExceptionReason.tooManyRequests");
}

TEST(DataFailed, KeepsFamilyMembersAndWrapsEverythingElse)
{
    // The conversion has to run inside the catch block, where there is a current exception. The
    // last return is reached only if the thrower does not throw.
    const auto failureOf = [](auto thrower) {
        try {
            thrower();
        } catch (...) {
            return DataFailed::fromCurrentException();
        }
        return DataFailed(nullptr);
    };
    const DataFailed original = DataFailed::of<NoInternetException>();
    // A thrown DataFailed comes back equal to itself, not wrapped in a second one.
    EXPECT_EQ(failureOf([&] { throw original; }), original);

    const DataFailed response = failureOf([] { throw AppNetworkResponseException(Json{{"a", 1}}, 400); });
    const auto* kept = dynamic_cast<const AppNetworkResponseException*>(response.error().get());
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->statusCode(), 400);
    EXPECT_EQ(kept->data(), (Json{{"a", 1}}));

    struct DerivedKind : AppException {
        ZENDOR_APP_EXCEPTION_CLONE(DerivedKind)
    };
    const DataFailed derived = failureOf([] { throw DerivedKind(); });
    // typeid on the dereferenced error gives its real type, so a copy cut down to AppException
    // would fail here.
    EXPECT_EQ(typeid(*derived.error()), typeid(DerivedKind)) << "a caught kind keeps what it is";

    const DataFailed other = failureOf([] { throw std::runtime_error("decode"); });
    EXPECT_EQ(typeid(*other.error()), typeid(AppException));
    // Even a null error yields a plain AppException, so error() can be dereferenced.
    EXPECT_EQ(typeid(*DataFailed(nullptr).error()), typeid(AppException));
}

TEST(PagedLists, LastPageRule)
{
    // Fewer than 20 items end the list even when the pagination promises more pages, as with 0
    // items on page 1 of 3. A full page ends it only when current_page has reached last_page; if
    // last_page is missing, another page is expected.
    const Pagination middle{.current_page = 1, .last_page = 3};
    const Pagination last{.current_page = 3, .last_page = 3};
    const struct {
        std::size_t items;
        std::optional<Pagination> pagination;
        bool last;
    } cases[] = {
        {19, std::nullopt, true}, {20, std::nullopt, false}, {20, middle, false},
        {20, last, true},         {0, middle, true},         {20, Pagination{.current_page = 3}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isLastPage(c.items, c.pagination), c.last) << c.items;
}

TEST(PagedLists, QueryCarriesSearchOnlyWhenGiven)
{
    // The request query omits an absent search, while the parameters' own JSON keeps the key with
    // null.
    EXPECT_EQ(pageRequestQuery(1, std::nullopt).dump(), R"({"page":1})");
    EXPECT_EQ(pageRequestQuery(2, QString("ab")).dump(), R"({"page":2,"search":"ab"})");
    EXPECT_EQ(pageQueryParamsToJson(1, std::nullopt).dump(), R"({"page":1,"search":null})");
    EXPECT_EQ(pageQueryParamsToJson(4, QString("ab")).dump(), R"({"page":4,"search":"ab"})");
}

} // namespace
} // namespace zendor
