#include "features/home/data/about_us_repository_impl.h"

#include "core/network/connection_gate.h"

namespace zendor {

AboutUsRepositoryImpl::AboutUsRepositoryImpl(NetworkInfo& networkInfo, AboutUsRemoteDataSource& remoteDataSource)
    : networkInfo_(networkInfo), remoteDataSource_(remoteDataSource)
{
}

QCoro::Task<DataSuccess<BaseResponse<AboutUsEntity>>> AboutUsRepositoryImpl::getAboutUs()
{
    auto gate = requireConnection(networkInfo_);
    co_await std::move(gate);
    try {
        auto request = remoteDataSource_.getAboutUs();
        const BaseResponse<AboutUsModel> answer = co_await std::move(request);
        BaseResponse<AboutUsEntity> response;
        response.metadata = answer.metadata;
        if (answer.data)
            response.data = AboutUsEntity{answer.data->aboutUsDescription};
        co_return DataSuccess(std::move(response));
    } catch (...) {
        throw DataFailed::fromCurrentException();
    }
}

}  // namespace zendor
