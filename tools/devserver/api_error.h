#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace zendor::devserver {

// The HTTP statuses a refusal carries.
namespace status {
constexpr int badRequest = 400;
constexpr int unauthorized = 401;
constexpr int notFound = 404;
constexpr int unsupportedMediaType = 415;
constexpr int tooManyRequests = 429;
constexpr int internalError = 500;
} // namespace status

// A refused request: the router answers it with the error envelope and this status.
class ApiError : public std::runtime_error {
public:
    ApiError(int httpStatus, const std::string& userDetail, std::optional<std::string> requestField = {})
        : std::runtime_error(userDetail), status_(httpStatus), field_(std::move(requestField))
    {
    }

    int status() const { return status_; }
    std::string detail() const { return what(); }
    const std::optional<std::string>& field() const { return field_; }

private:
    int status_;
    std::optional<std::string> field_;
};

} // namespace zendor::devserver
