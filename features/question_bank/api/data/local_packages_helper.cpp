#include "features/question_bank/api/data/local_packages_helper.h"

#include "core/utils/freed_memory.h"
#include "features/question_bank/api/data/question_conversions.h"
#include "features/question_bank/api/database/local_data_source.h"

namespace zendor::question_bank {
namespace {

// The rows packed, then freed: the pages a long read leaves free go back to the system now,
// not only when the page that asked closes.
std::vector<PackedQuestion> packedFreeingRows(std::vector<TestItemData> rows)
{
    std::vector<PackedQuestion> packed = toPackedQuestions(rows);
    rows.clear();
    rows.shrink_to_fit();
    returnFreedMemory();
    return packed;
}

} // namespace

QCoro::Task<bool> LocalPackagesHelper::isPackageDownloaded(qint64 packageId)
{
    return localDataSource_.isPackageDownloaded(packageId);
}

QCoro::Task<std::optional<TestItemEntity>> LocalPackagesHelper::getStoredQuestion(qint64 id)
{
    auto read = localDataSource_.getQuestionById(id);
    const std::optional<TestItemData> row = co_await std::move(read);
    if (!row)
        co_return std::nullopt;
    co_return toQuestionEntity(*row);
}

QCoro::Task<void> LocalPackagesHelper::setQuestionFavorite(qint64 id, bool favorite)
{
    return localDataSource_.setQuestionFavorite(id, favorite);
}

QCoro::Task<void> LocalPackagesHelper::deletePackage(qint64 packageId)
{
    return localDataSource_.deletePackageLocally(packageId);
}

QCoro::Task<ReviewData> LocalPackagesHelper::loadReviewData()
{
    return localDataSource_.loadReviewData();
}

QCoro::Task<std::vector<PackedQuestion>> LocalPackagesHelper::getPackageQuestions(qint64 packageId, bool favoritesOnly,
                                                                                  std::optional<QString> query)
{
    auto read = localDataSource_.getPackageQuestions(packageId, favoritesOnly, std::move(query));
    co_return packedFreeingRows(co_await std::move(read));
}

QCoro::Task<std::vector<PackedQuestion>> LocalPackagesHelper::getCourseQuestions(qint64 courseId, bool favoritesOnly,
                                                                                 std::optional<QString> query)
{
    auto read = localDataSource_.getCourseQuestions(courseId, favoritesOnly, std::move(query));
    co_return packedFreeingRows(co_await std::move(read));
}

} // namespace zendor::question_bank
