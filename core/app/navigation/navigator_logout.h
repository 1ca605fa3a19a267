#pragma once

#include "core/storage/logout.h"

namespace zendor {

class NavigatorKey;

// Logout's way back to the login page: on the key's navigator, "/loginPage" as the only page.
class NavigatorLogout final : public LogoutNavigator {
public:
    explicit NavigatorLogout(NavigatorKey& key);
    void showLoginPageOnly() override;

private:
    NavigatorKey& key_;
};

} // namespace zendor
