/*
 * Declares the sign-in data source that works over the API client, with the paths it posts to. The
 * client is held by shared_ptr, so it lives at least as long as this object.
 */
#pragma once

#include "core/network/api_client.h"
#include "features/auth/data/auth_remote_data_source.h"

namespace zendor::auth {

class AuthRemoteDataSourceImpl final : public AuthRemoteDataSource {
public:
    static constexpr const char* loginPath = "accounts/login/";
    static constexpr const char* verifyPath = "accounts/verify/";
    explicit AuthRemoteDataSourceImpl(std::shared_ptr<ApiClient> client);

    QCoro::Task<DataSuccess<Json>> login(QString mobile) override;
    QCoro::Task<DataSuccess<VerifyModel>> verify(Json body) override;

private:
    std::shared_ptr<ApiClient> client_;
};

} // namespace zendor::auth
