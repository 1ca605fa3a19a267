#pragma once

#include "core/base/json.h"
#include "core/base/model/enum.h"

#include <QString>

#include <exception>
#include <memory>
#include <optional>

namespace zendor {

class AppException;
using AppExceptionPtr = std::shared_ptr<const AppException>;

enum class AppNetworkExceptionReason { noInternet, unauthorized, canceled, responseError, tooManyRequests };
ZENDOR_ENUM(AppNetworkExceptionReason, noInternet, unauthorized, canceled, responseError, tooManyRequests)

// Any failure without a more specific kind. The family carries no message text: what the
// user sees is derived from the kind and, for error answers, from the answer's body.
class AppException : public std::exception {
public:
    AppException() = default;
    AppException(const AppException&) = default;
    AppException& operator=(const AppException&) = default;
    ~AppException() override = default;

    const char* what() const noexcept override;
    // Class name and fields, for logs.
    virtual QString text() const;
    // A copy of the same concrete kind, so a caught failure keeps what it is.
    virtual AppExceptionPtr clone() const;
    // What the user is told, for a kind that knows better than its family; none by default.
    virtual std::optional<QString> userMessage() const;
};

// Gives a derived failure its clone(); put it in the public part of each kind.
#define ZENDOR_APP_EXCEPTION_CLONE(Kind)                                                                               \
    ::zendor::AppExceptionPtr clone() const override                                                                   \
    {                                                                                                                  \
        return std::make_shared<const Kind>(*this);                                                                    \
    }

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

template <class E, class... Args>
AppExceptionPtr makeAppException(Args&&... args)
{
    return std::make_shared<const E>(std::forward<Args>(args)...);
}

// The failure as an AppException: one of the family is kept, anything else becomes a
// plain AppException. Call it inside a catch block. OwnerGone is no failure: it is thrown on,
// so a catch-all around a holder's task lets its owner's leaving pass.
AppExceptionPtr currentAppException();

} // namespace zendor
