#pragma once

#include "core/network/token_store.h"

#include <memory>

namespace zendor {

class AppPreferences;

// The sign-in tokens as ApiClient reads and renews them: "accessToken" and
// "refreshToken" of the preferences.
class PreferencesTokenStore : public TokenStore {
public:
    explicit PreferencesTokenStore(std::shared_ptr<AppPreferences> preferences);

    std::optional<QString> accessToken() const override;
    std::optional<QString> refreshToken() const override;
    void setAccessToken(const QString& token) override;
    void setRefreshToken(const QString& token) override;
    // The AccountSession stamp.
    quint64 session() const override;

private:
    std::shared_ptr<AppPreferences> preferences_;
};

} // namespace zendor
