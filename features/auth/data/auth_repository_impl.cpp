/*
 * Runs each sign-in request through remoteCall with the network info, and turns the verify model
 * into the domain entity on the way back.
 */
#include "features/auth/data/auth_repository_impl.h"

#include "core/network/connection_gate.h"

namespace zendor::auth {

AuthRepositoryImpl::AuthRepositoryImpl(NetworkInfo& networkInfo, AuthRemoteDataSource& remoteDataSource)
    : networkInfo_(networkInfo), remoteDataSource_(remoteDataSource)
{
}

QCoro::Task<DataSuccess<Json>> AuthRepositoryImpl::login(QString mobile)
{
    // The lambda refers to mobile in this coroutine's frame, so the call is awaited here; a plain
    // function returning the task would leave that reference dangling.
    auto call = remoteCall(networkInfo_, [this, &mobile] { return remoteDataSource_.login(std::move(mobile)); });
    co_return co_await std::move(call);
}

QCoro::Task<DataSuccess<VerifyEntity>> AuthRepositoryImpl::verify(Json body)
{
    auto call = remoteCall(
        networkInfo_, [this, &body] { return remoteDataSource_.verify(std::move(body)); },
        [](const DataSuccess<VerifyModel>& answer) {
            return DataSuccess<VerifyEntity>(toVerifyEntity(answer.data()));
        });
    co_return co_await std::move(call);
}

} // namespace zendor::auth
