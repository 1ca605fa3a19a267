/*
 * Carries out the profile requests over an ApiClient, with one path for loading and saving.
 */
#pragma once

#include "core/network/api_client.h"
#include "features/profile/data/profile_remote_data_source.h"

namespace zendor::profile {

class ProfileRemoteDataSourceImpl final : public ProfileRemoteDataSource {
public:
    static constexpr const char* profilePath = "accounts/profile/";
    explicit ProfileRemoteDataSourceImpl(std::shared_ptr<ApiClient> client);

    QCoro::Task<BaseResponse<ProfileModel>> getProfile() override;
    QCoro::Task<BaseResponse<ProfileModel>> updateProfile(ProfileUpdate update) override;

private:
    // Shared ownership: the client stays alive as long as this data source does.
    std::shared_ptr<ApiClient> client_;
};

} // namespace zendor::profile
