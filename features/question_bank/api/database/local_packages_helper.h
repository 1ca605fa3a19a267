#pragma once

#include "features/question_bank/api/database/local_data_source.h"

namespace zendor::question_bank {

// What pages outside the question bank ask of the downloaded packages.
class LocalPackagesHelper {
public:
    explicit LocalPackagesHelper(LocalDataSource& localDataSource) : localDataSource_(localDataSource) {}

    QCoro::Task<bool> isPackageDownloaded(qint64 packageId);
    QCoro::Task<std::optional<TestItemData>> getStoredQuestion(qint64 id);
    QCoro::Task<void> setQuestionFavorite(qint64 id, bool favorite);
    // The package's questions and its row; its categories stay.
    QCoro::Task<void> deletePackage(qint64 packageId);

private:
    LocalDataSource& localDataSource_;
};

} // namespace zendor::question_bank
