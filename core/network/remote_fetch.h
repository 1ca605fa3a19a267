#pragma once

#include "core/network/api_client.h"
#include "core/network/app_exception.h"
#include "core/network/base_response.h"
#include "core/network/request_options.h"
#include "core/network/request_type.h"
#include "core/utils/off_thread.h"

#include <QCoro/QCoroTask>
#include <QLoggingCategory>
#include <QString>

#include <exception>
#include <memory>
#include <type_traits>

namespace zendor {

// Where a remote data source logs its failures: its feature's category, and a text put
// before the failure's text form.
struct FailureLog {
    const QLoggingCategory& (*category)();
    QString lead;
};

// One request of a remote data source; the path is relative to the API base.
struct RemoteRequest {
    QString path;
    RequestType type = RequestType::get;
    RequestOptions options;
};

namespace remote_fetch_detail {

void logRequestFailure(const FailureLog& log, const AppException& failure);
// Logs why the answer of path could not be decoded; gives the failure to throw for it.
AppException decodingFailure(const FailureLog& log, const QString& path, const std::exception& error);

// The client is held until the answer is decoded. With decodeOffThread, the answer is decoded
// on a worker thread.
template <bool decodeOffThread, class Send, class Decode>
auto fetchWith(std::shared_ptr<ApiClient> client, QString path, Send send, Decode decode, FailureLog log)
    -> QCoro::Task<std::invoke_result_t<Decode&, typename std::invoke_result_t<Send&, ApiClient&>::value_type>>
{
    using Raw = typename std::invoke_result_t<Send&, ApiClient&>::value_type;
    std::optional<Raw> answer;
    try {
        // Held in a local: g++ 12 mishandles a temporary task inside a co_await expression.
        auto request = send(*client);
        answer = co_await std::move(request);
    } catch (const AppException& failure) {
        logRequestFailure(log, failure);
        throw;
    }
    try {
        if constexpr (decodeOffThread) {
            auto job = [decode = std::move(decode), raw = std::move(*answer)]() mutable {
                return decode(std::move(raw));
            };
            co_return co_await offThread(std::move(job));
        } else {
            co_return decode(std::move(*answer));
        }
    } catch (const AppException& failure) {
        logRequestFailure(log, failure);
        throw;
    } catch (const std::exception& error) {
        throw decodingFailure(log, path, error);
    }
}

} // namespace remote_fetch_detail

// The body every remote data source shares: the data source's ApiClient, the request, and the answer's body given to
// `decode`. A failure is logged once under `log` and thrown inside the AppException family: the client's own as it is,
// one of the decoding (a json::KindError, a parse error) as a plain AppException.
template <class Decode>
auto fetchDecoded(std::shared_ptr<ApiClient> client, RemoteRequest request, Decode decode, FailureLog log)
{
    QString path = request.path;
    return remote_fetch_detail::fetchWith<false>(
        std::move(client), std::move(path),
        [request = std::move(request)](ApiClient& sender) mutable {
            return sender.sendRequest(std::move(request.path), request.type, std::move(request.options));
        },
        std::move(decode), std::move(log));
}

// As fetchDecoded, for a file downloaded with the client's downloadFile: `decode` gets its text,
// on a worker thread, since a package's file is the largest answer of all; it touches nothing
// but its text.
template <class Decode>
auto downloadDecoded(std::shared_ptr<ApiClient> client, QString path, DownloadProgress onProgress, Decode decode,
                     FailureLog log)
{
    QString sentPath = path;
    return remote_fetch_detail::fetchWith<true>(
        std::move(client), std::move(path),
        [path = std::move(sentPath), onProgress = std::move(onProgress)](ApiClient& sender) mutable {
            return sender.downloadFile(std::move(path), std::move(onProgress));
        },
        std::move(decode), std::move(log));
}

// The decoder of an answer in the envelope, its data read by Model::fromJson.
template <class Model>
BaseResponse<Model> decodeEnvelope(const Json& body)
{
    return BaseResponse<Model>::fromJson(body, &Model::fromJson);
}

} // namespace zendor
