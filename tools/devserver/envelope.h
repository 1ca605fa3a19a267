#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tools/devserver/json.h"

namespace zendor::devserver {

// Bytes answered as they are (a served picture) instead of a JSON body.
struct RawContent {
    std::string bytes;
    std::string contentType;
};

// What a handler answers: a status and the whole JSON body, or raw content.
struct Reply {
    int status = 200;
    Json body;
    std::optional<RawContent> raw = std::nullopt;
};

struct PageInfo {
    int total = 0;
    int pageSize = 0;
    int currentPage = 1;
    int lastPage = 1;
};

// {"data": data, "metadata": {"error": null, "pagination": ...}}
Json envelope(Json data, const std::optional<PageInfo>& pagination = std::nullopt);

// {"data": null, "metadata": {"error": {"field": ..., "detail": ...}, "pagination": null}}
Json errorEnvelope(std::string_view detail, const std::optional<std::string>& field = std::nullopt);

Reply ok(Json data);
Reply failure(int status, std::string_view detail, const std::optional<std::string>& field = std::nullopt);

} // namespace zendor::devserver
