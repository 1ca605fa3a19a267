#pragma once

#include <QString>

#include <exception>
#include <memory>
#include <optional>
#include <utility>

namespace zendor {

class AppException;
using AppExceptionPtr = std::shared_ptr<const AppException>;

// Any failure without a more specific kind (the kinds requests raise are in
// core/network/app_exception.h). The family carries no message text: what the user sees is
// derived from the kind and, for error answers, from the answer's body.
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

template <class E, class... Args>
AppExceptionPtr makeAppException(Args&&... args)
{
    return std::make_shared<const E>(std::forward<Args>(args)...);
}

} // namespace zendor
