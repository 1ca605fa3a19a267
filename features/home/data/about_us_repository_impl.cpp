/*
 * Turns the server's about answer into a domain entity. remoteCall gets the network information, a
 * function that starts the request and one that converts the answer.
 */
#include "features/home/data/about_us_repository_impl.h"

#include "core/network/connection_gate.h"

namespace zendor::home {

AboutUsRepositoryImpl::AboutUsRepositoryImpl(NetworkInfo& networkInfo, AboutUsRemoteDataSource& remoteDataSource)
    : networkInfo_(networkInfo), remoteDataSource_(remoteDataSource)
{
}

QCoro::Task<DataSuccess<BaseResponse<AboutUsEntity>>> AboutUsRepositoryImpl::getAboutUs()
{
    return remoteCall(
        networkInfo_, [this] { return remoteDataSource_.getAboutUs(); },
        [](const BaseResponse<AboutUsModel>& answer) {
            // Only the payload is converted; the entity stays inside a BaseResponse, unlike the
            // results of HomeRepositoryImpl.
            return DataSuccess(
                answer.map([](const AboutUsModel& model) { return AboutUsEntity{model.aboutUsDescription}; }));
        });
}

} // namespace zendor::home
