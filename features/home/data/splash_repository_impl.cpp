/*
 * Fetches the force-update answer through remoteCall, handing it the network info, the request and
 * a mapping. The mapping copies the model's three fields one by one into the domain entity, so
 * ForceUpdateModel doesn't reach the callers.
 */
#include "features/home/data/splash_repository_impl.h"

#include "core/network/connection_gate.h"

namespace zendor::home {

SplashRepositoryImpl::SplashRepositoryImpl(NetworkInfo& networkInfo, SplashRemoteDataSource& remoteDataSource)
    : networkInfo_(networkInfo), remoteDataSource_(remoteDataSource)
{
}

QCoro::Task<DataSuccess<BaseResponse<ForceUpdateEntity>>> SplashRepositoryImpl::getForceUpdate()
{
    return remoteCall(
        networkInfo_, [this] { return remoteDataSource_.getForceUpdate(); },
        [](const BaseResponse<ForceUpdateModel>& answer) {
            return DataSuccess(answer.map([](const ForceUpdateModel& model) {
                return ForceUpdateEntity{model.appVersionCode, model.appLink, model.appUpdateStatus};
            }));
        });
}

} // namespace zendor::home
