#pragma once

#include <QString>
#include <QtGlobal>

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
    // Which signed-in span the tokens belong to: another value once a logout has ended it, so
    // a request begun for one account is never sent again with the next account's tokens.
    virtual quint64 session() const = 0;
};

} // namespace zendor
