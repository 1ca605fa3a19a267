/*
 * Declares the sign-in repository over a remote data source. It keeps plain references and owns
 * neither object, so both must outlive it and any call still running.
 */
#pragma once

#include "core/network/network_info.h"
#include "features/auth/data/auth_remote_data_source.h"
#include "features/auth/domain/auth_repository.h"

namespace zendor::auth {

class AuthRepositoryImpl final : public AuthRepository {
public:
    AuthRepositoryImpl(NetworkInfo& networkInfo, AuthRemoteDataSource& remoteDataSource);

    QCoro::Task<DataSuccess<Json>> login(QString mobile) override;
    QCoro::Task<DataSuccess<VerifyEntity>> verify(Json body) override;

private:
    NetworkInfo& networkInfo_;
    AuthRemoteDataSource& remoteDataSource_;
};

} // namespace zendor::auth
