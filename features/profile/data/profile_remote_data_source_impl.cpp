/*
 * Sends the profile requests: loading is a GET and saving a PUT on the same path, and both answers
 * go through decodeEnvelope into a ProfileModel.
 */
#include "features/profile/data/profile_remote_data_source_impl.h"

#include "core/network/remote_fetch.h"
#include "features/profile/data/profile_update_body.h"
#include "features/profile/profile_log.h"

namespace zendor::profile {

ProfileRemoteDataSourceImpl::ProfileRemoteDataSourceImpl(std::shared_ptr<ApiClient> client) : client_(std::move(client))
{
}

QCoro::Task<BaseResponse<ProfileModel>> ProfileRemoteDataSourceImpl::getProfile()
{
    return fetchDecoded(client_, {QString::fromLatin1(profilePath), RequestType::get, RequestOptions{}},
                        &decodeEnvelope<ProfileModel>, {lcProfile, QString()});
}

QCoro::Task<BaseResponse<ProfileModel>> ProfileRemoteDataSourceImpl::updateProfile(ProfileUpdate update)
{
    RequestOptions options;
    // profileUpdateBody picks JSON or a multipart form by the update's content, so nothing here
    // may assume one of them.
    options.data = profileUpdateBody(update);
    return fetchDecoded(client_, {QString::fromLatin1(profilePath), RequestType::put, std::move(options)},
                        &decodeEnvelope<ProfileModel>, {lcProfile, QString()});
}

} // namespace zendor::profile
