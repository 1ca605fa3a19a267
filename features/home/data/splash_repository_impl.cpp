#include "features/home/data/splash_repository_impl.h"

#include "core/network/connection_gate.h"

namespace zendor {

SplashRepositoryImpl::SplashRepositoryImpl(NetworkInfo& networkInfo, SplashRemoteDataSource& remoteDataSource)
    : networkInfo_(networkInfo), remoteDataSource_(remoteDataSource)
{
}

QCoro::Task<DataSuccess<BaseResponse<ForceUpdateEntity>>> SplashRepositoryImpl::getForceUpdate()
{
    auto gate = requireConnection(networkInfo_);
    co_await std::move(gate);
    try {
        auto request = remoteDataSource_.getForceUpdate();
        const BaseResponse<ForceUpdateModel> answer = co_await std::move(request);
        BaseResponse<ForceUpdateEntity> response;
        response.metadata = answer.metadata;
        if (answer.data)
            response.data = ForceUpdateEntity{answer.data->appVersionCode, answer.data->appLink,
                                              answer.data->appUpdateStatus};
        co_return DataSuccess(std::move(response));
    } catch (...) {
        throw DataFailed::fromCurrentException();
    }
}

}  // namespace zendor
