#include "core/network/base_response.h"

namespace zendor {

Pagination Pagination::fromJson(const Json& json)
{
    return {
        .total = json::optionalInt(json, "total"),
        .page_size = json::optionalInt(json, "page_size"),
        .current_page = json::optionalInt(json, "current_page"),
        .last_page = json::optionalInt(json, "last_page"),
    };
}

Json Pagination::toJson() const
{
    return {
        {"total", json::fromOptional(total)},
        {"page_size", json::fromOptional(page_size)},
        {"current_page", json::fromOptional(current_page)},
        {"last_page", json::fromOptional(last_page)},
    };
}

ResponseError ResponseError::fromJson(const Json& json)
{
    return {.field = json::optionalString(json, "field"), .detail = json::optionalString(json, "detail")};
}

Json ResponseError::toJson() const
{
    return {{"field", json::fromOptional(field)}, {"detail", json::fromOptional(detail)}};
}

ResponseMetadata ResponseMetadata::fromJson(const Json& json)
{
    ResponseMetadata metadata;
    if (const Json* value = json::optionalObject(json, "error"))
        metadata.error = ResponseError::fromJson(*value);
    if (const Json* value = json::optionalObject(json, "pagination"))
        metadata.pagination = Pagination::fromJson(*value);
    return metadata;
}

Json ResponseMetadata::toJson() const
{
    Json json = Json::object();
    if (error)
        json["error"] = error->toJson();
    if (pagination)
        json["pagination"] = pagination->toJson();
    return json;
}

ErrorResponse ErrorResponse::fromJson(const Json& json)
{
    ErrorResponse response;
    if (const Json* value = json::optionalObject(json, "metadata"))
        response.metadata = ResponseMetadata::fromJson(*value);
    return response;
}

Json ErrorResponse::toJson() const
{
    Json json = Json::object();
    if (metadata)
        json["metadata"] = metadata->toJson();
    return json;
}

bool isLastPage(std::size_t itemCount, const std::optional<Pagination>& pagination)
{
    if (itemCount < static_cast<std::size_t>(kPageSize))
        return true;
    return pagination && pagination->current_page && pagination->last_page &&
           *pagination->current_page == *pagination->last_page;
}

Json pageQueryParamsToJson(int page, const std::optional<QString>& search)
{
    return {{"page", page}, {"search", json::fromOptional(search)}};
}

Json pageRequestQuery(int page, const std::optional<QString>& search)
{
    Json query = {{"page", page}};
    if (search)
        query["search"] = json::fromString(*search);
    return query;
}

} // namespace zendor
