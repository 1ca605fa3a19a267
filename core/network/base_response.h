#pragma once

#include "core/base/model/json_form.h"
#include "core/base/model/record.h"

#include <QString>

#include <functional>
#include <optional>
#include <type_traits>

namespace zendor {

struct Pagination {
    std::optional<qint64> total;
    std::optional<qint64> page_size;
    std::optional<qint64> current_page;
    std::optional<qint64> last_page;
    ZENDOR_RECORD(Pagination, total, page_size, current_page, last_page)
    ZENDOR_JSON_KEYS(Pagination, (total, "total"), (page_size, "page_size"), (current_page, "current_page"),
                     (last_page, "last_page"))
};

struct ResponseError {
    std::optional<QString> field;
    std::optional<QString> detail;
    ZENDOR_RECORD(ResponseError, field, detail)
    ZENDOR_JSON_KEYS(ResponseError, (field, "field"), (detail, "detail"))
};

struct ResponseMetadata {
    std::optional<ResponseError> error;
    std::optional<Pagination> pagination;
    ZENDOR_RECORD(ResponseMetadata, error, pagination)
    // Only the fields that are present are written.
    ZENDOR_JSON_PRESENT_KEYS(ResponseMetadata, (error, "error"), (pagination, "pagination"))
};

// The body of an error answer.
struct ErrorResponse {
    std::optional<ResponseMetadata> metadata;
    ZENDOR_RECORD(ErrorResponse, metadata)
    ZENDOR_JSON_PRESENT_KEYS(ErrorResponse, (metadata, "metadata"))
};

// The envelope of every answer. Decoding is strict about kinds and throws
// json::KindError (or the parser's own error) on a malformed answer.
template <class T>
struct BaseResponse {
    std::optional<T> data;
    std::optional<ResponseMetadata> metadata;

    using Parser = std::function<T(const Json&)>;

    // The same answer with its data converted; the metadata is kept.
    template <class Convert>
    auto map(Convert convert) const -> BaseResponse<std::invoke_result_t<Convert&, const T&>>
    {
        BaseResponse<std::invoke_result_t<Convert&, const T&>> converted;
        converted.metadata = metadata;
        if (data)
            converted.data = convert(*data);
        return converted;
    }

    static BaseResponse fromJson(const Json& json, const Parser& parseData)
    {
        BaseResponse response;
        if (const Json* value = json::presentValue(json, "data"))
            response.data = parseData(*value);
        response.metadata = json::readField<std::optional<ResponseMetadata>>(json, "metadata");
        return response;
    }

    // The pagination of the answer, when it has one.
    std::optional<Pagination> pagination() const { return metadata ? metadata->pagination : std::nullopt; }
};

// Items a full page of every paged list holds.
inline constexpr int kPageSize = 20;

// A page with fewer than a full page of items, or whose current page is the last, ends the list.
bool isLastPage(std::size_t itemCount, const std::optional<Pagination>& pagination);

// The to-JSON form of page-and-search parameters: both keys always present.
Json pageQueryParamsToJson(int page, const std::optional<QString>& search);

// The query of a list request: "page" always, "search" only when there is a search text, its
// Arabic letters in their Persian forms (older Persian and Arabic layouts type those).
Json pageRequestQuery(int page, const std::optional<QString>& search);

} // namespace zendor
