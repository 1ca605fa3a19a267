/*
 * Flattens the decoded verify answer into the entity sign-in uses; the granted package is
 * converted only when the answer carries one.
 */
#include "features/auth/data/verify_model.h"

namespace zendor::auth {

VerifyEntity toVerifyEntity(const VerifyModel& model)
{
    if (!model.data)
        return {};
    const VerifyDataModel& data = *model.data;
    VerifyEntity entity{.created = data.created, .refresh = data.refresh, .access = data.access};
    if (data.quizPackage)
        entity.quizPackage = toTestPackageEntity(*data.quizPackage);
    return entity;
}

} // namespace zendor::auth
