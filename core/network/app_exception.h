#pragma once

#include "core/base/app_exception.h"
#include "core/base/json.h"
#include "core/base/model/enum.h"

#include <QString>

#include <exception>
#include <memory>
#include <optional>

namespace zendor {

enum class AppNetworkExceptionReason { noInternet, unauthorized, canceled, responseError, tooManyRequests };
ZENDOR_ENUM(AppNetworkExceptionReason, noInternet, unauthorized, canceled, responseError, tooManyRequests)

class AppNetworkException : public AppException {
public:
    explicit AppNetworkException(AppNetworkExceptionReason reason) : reason_(reason) {}

    AppNetworkExceptionReason reason() const { return reason_; }
    const char* what() const noexcept override;
    QString text() const override;
    ZENDOR_APP_EXCEPTION_CLONE(AppNetworkException)

private:
    AppNetworkExceptionReason reason_;
};

// The connectivity check failed before anything was sent.
class NoInternetException : public AppNetworkException {
public:
    NoInternetException() : AppNetworkException(AppNetworkExceptionReason::noInternet) {}

    const char* what() const noexcept override;
    QString text() const override;
    ZENDOR_APP_EXCEPTION_CLONE(NoInternetException)
};

// The server answered with an error status.
class AppNetworkResponseException : public AppNetworkException {
public:
    explicit AppNetworkResponseException(std::optional<Json> data = std::nullopt,
                                         std::optional<int> statusCode = std::nullopt);

    const std::optional<Json>& data() const { return *data_; }
    std::optional<int> statusCode() const { return statusCode_; }
    const char* what() const noexcept override;
    QString text() const override;
    ZENDOR_APP_EXCEPTION_CLONE(AppNetworkResponseException)

    static AppNetworkExceptionReason reasonForStatus(std::optional<int> statusCode);

private:
    // Shared, so that throwing or cloning the failure never copies the answer: a copy of a
    // deeply nested answer would recurse once per level.
    std::shared_ptr<const std::optional<Json>> data_;
    std::optional<int> statusCode_;
};

// A received file could not be written where it goes, most likely for want of space; nothing
// of it is kept.
class StorageFullException : public AppException {
public:
    const char* what() const noexcept override;
    QString text() const override;
    std::optional<QString> userMessage() const override;
    ZENDOR_APP_EXCEPTION_CLONE(StorageFullException)
};

// An answer was larger than a request may read into memory; it was cut off unread.
class AnswerTooLargeException : public AppException {
public:
    const char* what() const noexcept override;
    QString text() const override;
    std::optional<QString> userMessage() const override;
    ZENDOR_APP_EXCEPTION_CLONE(AnswerTooLargeException)
};

// The failure as an AppException: one of the family is kept, anything else becomes a
// plain AppException. Call it inside a catch block. OwnerGone is no failure: it is thrown on,
// so a catch-all around a holder's task lets its owner's leaving pass.
AppExceptionPtr currentAppException();

} // namespace zendor
