/*
 * Turns failures into typed exceptions that can be printed, shown to the user or passed on by
 * pointer. The storage and answer-size errors bring a Persian sentence for the user, while the
 * network errors carry a reason, which the response error derives from its HTTP status.
 * currentAppException sorts whatever is being handled into this family.
 */
#include "core/network/app_exception.h"

#include "core/base/guarded_task.h"
#include "core/base/model/value_operations.h"
#include "core/network/data_state.h"

namespace zendor {

const char* StorageFullException::what() const noexcept
{
    return "StorageFullException";
}

QString StorageFullException::text() const
{
    return QStringLiteral("StorageFullException");
}

std::optional<QString> StorageFullException::userMessage() const
{
    return QStringLiteral("فضای خالی کافی برای ذخیره فایل روی دستگاه نیست. کمی فضا آزاد کنید و دوباره تلاش کنید.");
}

const char* AnswerTooLargeException::what() const noexcept
{
    return "AnswerTooLargeException";
}

QString AnswerTooLargeException::text() const
{
    return QStringLiteral("AnswerTooLargeException");
}

std::optional<QString> AnswerTooLargeException::userMessage() const
{
    return QStringLiteral(
        "پاسخ سرور بزرگ‌تر از حد مجاز بود. کمی بعد دوباره تلاش کنید.");
}

const char* AppNetworkException::what() const noexcept
{
    return "AppNetworkException";
}

QString AppNetworkException::text() const
{
    return QStringLiteral("AppNetworkException(reason: %1)").arg(model::toText(reason_));
}

const char* NoInternetException::what() const noexcept
{
    return "NoInternetException";
}

QString NoInternetException::text() const
{
    return QStringLiteral("NoInternetException");
}

// The pointer is set even when there is no answer: it then holds an empty optional, which lets
// data() dereference it unchecked.
AppNetworkResponseException::AppNetworkResponseException(std::optional<Json> data, std::optional<int> statusCode)
    : AppNetworkException(reasonForStatus(statusCode)),
      data_(std::make_shared<const std::optional<Json>>(std::move(data))),
      statusCode_(statusCode)
{
}

const char* AppNetworkResponseException::what() const noexcept
{
    return "AppNetworkResponseException";
}

QString AppNetworkResponseException::text() const
{
    return QStringLiteral("AppNetworkResponseException(reason: %1, statusCode: %2)")
        .arg(model::toText(reason()), model::toText(statusCode_));
}

AppNetworkExceptionReason AppNetworkResponseException::reasonForStatus(std::optional<int> statusCode)
{
    // An absent status equals no number, so it ends up as responseError, just as 404 or 500 do.
    if (statusCode == 401)
        return AppNetworkExceptionReason::unauthorized;
    if (statusCode == 429)
        return AppNetworkExceptionReason::tooManyRequests;
    return AppNetworkExceptionReason::responseError;
}

AppExceptionPtr currentAppException()
{
    try {
        // Rethrown so that the handlers below can sort it by type; with no exception in hand this
        // ends the program through std::terminate.
        throw;
    } catch (const OwnerGone&) {
        throw;
    } catch (const DataFailed& failed) {
        return failed.error();
    } catch (const AppException& e) {
        // Cloned because the caught object may be gone once this handler ends, while the returned
        // pointer lives on.
        return e.clone();
    } catch (...) {
        return makeAppException<AppException>();
    }
}

} // namespace zendor
