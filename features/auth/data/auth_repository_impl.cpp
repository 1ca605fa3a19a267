#include "features/auth/data/auth_repository_impl.h"

#include "core/network/connection_gate.h"

namespace zendor {

AuthRepositoryImpl::AuthRepositoryImpl(NetworkInfo& networkInfo, AuthRemoteDataSource& remoteDataSource)
    : networkInfo_(networkInfo), remoteDataSource_(remoteDataSource)
{
}

QCoro::Task<DataSuccess<Json>> AuthRepositoryImpl::login(QString mobile)
{
    auto gate = requireConnection(networkInfo_);
    co_await std::move(gate);
    try {
        auto request = remoteDataSource_.login(std::move(mobile));
        co_return co_await std::move(request);
    } catch (...) {
        throw DataFailed::fromCurrentException();
    }
}

QCoro::Task<DataSuccess<VerifyModel>> AuthRepositoryImpl::verify(Json body)
{
    auto gate = requireConnection(networkInfo_);
    co_await std::move(gate);
    try {
        auto request = remoteDataSource_.verify(std::move(body));
        co_return co_await std::move(request);
    } catch (...) {
        throw DataFailed::fromCurrentException();
    }
}

}  // namespace zendor
