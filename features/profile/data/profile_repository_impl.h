/*
 * Implements the domain's profile repository with a remote data source and the network information
 * its calls need.
 */
#pragma once

#include "core/network/network_info.h"
#include "features/profile/api/domain/profile_repository.h"
#include "features/profile/data/profile_remote_data_source.h"

namespace zendor::profile {

class ProfileRepositoryImpl final : public ProfileRepository {
public:
    ProfileRepositoryImpl(NetworkInfo& networkInfo, ProfileRemoteDataSource& remoteDataSource);

    QCoro::Task<DataSuccess<ProfileEntity>> getProfile() override;
    QCoro::Task<DataSuccess<ProfileEntity>> updateProfile(ProfileEntity profile,
                                                          std::vector<ProfileField> fields) override;

private:
    // Neither object is owned: both must outlive the repository and the calls it has started.
    NetworkInfo& networkInfo_;
    ProfileRemoteDataSource& remoteDataSource_;
};

} // namespace zendor::profile
