#pragma once

#include "core/base/json.h"
#include "core/network/cancel_token.h"

#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace zendor {

// A local file sent as a file part of a multipart form: named after the path's last
// segment, with the content type "application/octet-stream".
struct FormFile {
    QString path;
};

using FormValue = std::variant<Json, FormFile>;

// The fields of a multipart form, in order.
struct FormData {
    std::vector<std::pair<QString, FormValue>> fields;
};

using RequestData = std::variant<Json, FormData>;

struct RequestOptions {
    // A JSON object of text to value; arrays repeat their key, null sends the empty text.
    Json queryParameters = nullptr;
    // The body; never sent with GET.
    std::optional<RequestData> data;
    std::shared_ptr<CancelToken> cancelToken;
    // With a JSON object as data: send its entries as a multipart form. FormData is always a form.
    bool asFormData = false;
    // Connect, send and receive time-out of this request alone.
    std::optional<std::chrono::milliseconds> timeout;
};

// The whole answer, for callers that need its status.
struct ApiResponse {
    int statusCode = 0;
    Json data;
};

// Called with the share received so far, as "42%".
using DownloadProgress = std::function<void(const QString& percent)>;

struct DownloadOptions {
    std::optional<QString> fileName;
    std::optional<std::chrono::milliseconds> timeout;
};

} // namespace zendor
