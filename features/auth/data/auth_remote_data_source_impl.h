#pragma once

#include "core/base/service_locator.h"
#include "features/auth/data/auth_remote_data_source.h"

namespace zendor::auth {

class AuthRemoteDataSourceImpl final : public AuthRemoteDataSource {
public:
    static constexpr const char* loginPath = "accounts/login/";
    static constexpr const char* verifyPath = "accounts/verify/";

    // ApiClient is looked up in `locator` at the start of every call.
    explicit AuthRemoteDataSourceImpl(ServiceLocator& locator = ServiceLocator::instance());

    QCoro::Task<DataSuccess<Json>> login(QString mobile) override;
    QCoro::Task<DataSuccess<VerifyModel>> verify(Json body) override;

private:
    ServiceLocator& locator_;
};

} // namespace zendor::auth
