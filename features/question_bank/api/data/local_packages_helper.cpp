/*
 * Answers questions about downloaded packages by passing them to the local data source and turning
 * its rows into entities or packed questions. Simple calls return the data source's task as it is.
 * The two list reads share one pattern: a writer is filled row by row through a sink, finished
 * once the read has ended, and then freed memory is handed back.
 */
#include "features/question_bank/api/data/local_packages_helper.h"

#include "core/utils/freed_memory.h"
#include "features/question_bank/api/data/question_conversions.h"
#include "features/question_bank/api/database/local_data_source.h"

namespace zendor::question_bank {
namespace {

// A sink for a read that packs each readable row as it comes, on the database's thread, so a
// long package never lies in memory as rows; the writer is used here only once the reading is over.
std::function<void(TestItemData)> packingInto(std::shared_ptr<PackedQuestionsWriter> writer)
{
    // The sink owns a share of the writer, so the writer stays alive for as long as the read holds
    // the sink. A row that readableQuestion refuses is logged there and adds nothing.
    return [writer = std::move(writer)](const TestItemData& row) {
        if (const std::optional<TestItemEntity> entity = readableQuestion(row))
            writer->add(*entity);
    };
}

} // namespace

QCoro::Task<bool> LocalPackagesHelper::isPackageDownloaded(qint64 packageId)
{
    // No coroutine of its own is needed here: the caller awaits the data source's task directly
    // and gets its errors unchanged.
    return localDataSource_.isPackageDownloaded(packageId);
}

QCoro::Task<std::optional<TestItemEntity>> LocalPackagesHelper::getStoredQuestion(qint64 id)
{
    auto read = localDataSource_.getQuestionById(id);
    const std::optional<TestItemData> row = co_await std::move(read);
    if (!row)
        co_return std::nullopt;
    // Uses the throwing conversion on purpose of the contract: a missing row gives none, while a
    // row with unreadable contents raises RowFormatError instead of looking like a missing one.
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
    // Shared between this coroutine and the sink, since both need it: the sink adds, and this side
    // finishes.
    const auto writer = std::make_shared<PackedQuestionsWriter>();
    auto read = localDataSource_.readPackageQuestions(packageId, favoritesOnly, std::move(query), packingInto(writer));
    // finish() must wait for this, because rows are still being added until the read completes. If
    // the read fails, the exception leaves from here and no partial list is returned.
    co_await std::move(read);
    std::vector<PackedQuestion> packed = writer->finish();
    // What the read's rows took, one at a time, goes back to the system.
    returnFreedMemory();
    co_return packed;
}

QCoro::Task<std::vector<PackedQuestion>> LocalPackagesHelper::getCourseQuestions(qint64 courseId, bool favoritesOnly,
                                                                                 std::optional<QString> query)
{
    const auto writer = std::make_shared<PackedQuestionsWriter>();
    // The same steps as for a package, with the same ordering rule: await the read, then finish
    // the writer.
    auto read = localDataSource_.readCourseQuestions(courseId, favoritesOnly, std::move(query), packingInto(writer));
    co_await std::move(read);
    std::vector<PackedQuestion> packed = writer->finish();
    returnFreedMemory();
    co_return packed;
}

QCoro::Task<std::vector<qint64>> LocalPackagesHelper::findPackageQuestionIds(qint64 packageId, QString query)
{
    return localDataSource_.searchPackageQuestionIds(packageId, std::move(query));
}

QCoro::Task<std::vector<qint64>> LocalPackagesHelper::findCourseQuestionIds(qint64 courseId, QString query)
{
    return localDataSource_.searchCourseQuestionIds(courseId, std::move(query));
}

} // namespace zendor::question_bank
