/*
 * Passes each call straight on to LocalDataSource and hands back its task, so a failure reaches
 * whoever awaits that task.
 */
#include "features/question_bank/api/database/local_packages_helper.h"

namespace zendor::question_bank {

QCoro::Task<bool> LocalPackagesHelper::isPackageDownloaded(qint64 packageId)
{
    return localDataSource_.isPackageDownloaded(packageId);
}

QCoro::Task<std::optional<TestItemData>> LocalPackagesHelper::getStoredQuestion(qint64 id)
{
    return localDataSource_.getQuestionById(id);
}

QCoro::Task<void> LocalPackagesHelper::setQuestionFavorite(qint64 id, bool favorite)
{
    // The bool becomes a set optional, so this path stores true or false, never an empty mark.
    return localDataSource_.setQuestionFavorite(id, favorite);
}

QCoro::Task<void> LocalPackagesHelper::deletePackage(qint64 packageId)
{
    return localDataSource_.deletePackageLocally(packageId);
}

} // namespace zendor::question_bank
