/*
 * Runs the data source's requests through remoteCall, together with the network information, and
 * turns each answer into a domain entity with profileOf.
 */
#include "features/profile/data/profile_repository_impl.h"

#include "core/network/connection_gate.h"
#include "features/profile/profile_log.h"

namespace zendor::profile {
namespace {

DataSuccess<ProfileEntity> profileOf(const BaseResponse<ProfileModel>& answer)
{
    // An answer without data counts as a failure, so a DataSuccess made here always holds a
    // profile.
    if (!answer.data) {
        qCWarning(lcProfile) << "The profile answer carries no data";
        throw AppException();
    }
    return DataSuccess<ProfileEntity>(toProfileEntity(*answer.data));
}

} // namespace

ProfileRepositoryImpl::ProfileRepositoryImpl(NetworkInfo& networkInfo, ProfileRemoteDataSource& remoteDataSource)
    : networkInfo_(networkInfo), remoteDataSource_(remoteDataSource)
{
}

QCoro::Task<DataSuccess<ProfileEntity>> ProfileRepositoryImpl::getProfile()
{
    return remoteCall(
        networkInfo_, [this] { return remoteDataSource_.getProfile(); }, &profileOf);
}

QCoro::Task<DataSuccess<ProfileEntity>> ProfileRepositoryImpl::updateProfile(ProfileEntity profile,
                                                                             std::vector<ProfileField> fields)
{
    // The lambda owns the update, so the profile and fields live as long as the callable; each run
    // passes a copy on.
    return remoteCall(
        networkInfo_,
        [this, update = ProfileUpdate{std::move(profile), std::move(fields)}] {
            return remoteDataSource_.updateProfile(update);
        },
        &profileOf);
}

} // namespace zendor::profile
