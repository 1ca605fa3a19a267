#pragma once

#include <QString>

#include <optional>

namespace zendor {

// Where ApiClient reads and writes the sign-in tokens.
class TokenStore {
public:
    virtual ~TokenStore() = default;

    virtual std::optional<QString> accessToken() const = 0;
    virtual std::optional<QString> refreshToken() const = 0;
    virtual void setAccessToken(const QString& token) = 0;
    virtual void setRefreshToken(const QString& token) = 0;
};

} // namespace zendor
