/*
 * Implements the editor's repository interface by passing its requests to the local data source,
 * which is handed in at construction. It keeps no question or cache of its own, so each request
 * goes to the data source.
 */
#pragma once

#include "features/question_bank/api/database/local_data_source.h"
#include "features/question_bank/question_editor/domain/question_repository.h"

namespace zendor::question_bank {

// The editor's questions over the local data source; no connectivity is involved.
class QuestionRepositoryImpl final : public QuestionRepository {
public:
    explicit QuestionRepositoryImpl(LocalDataSource& localDataSource) : localDataSource_(localDataSource) {}

    QCoro::Task<DataSuccess<std::optional<qint64>>> getLastQuestionIdOfPackage(qint64 packageId) override;
    QCoro::Task<DataSuccess<std::optional<TestItemEntity>>> getQuestion(qint64 id) override;
    QCoro::Task<DataSuccess<std::optional<TestItemEntity>>> getQuestionByNumber(qint64 id, qint64 number) override;
    QCoro::Task<DataSuccess<TestItemEntity>> replaceQuestion(TestItemEntity question) override;
    QCoro::Task<DataSuccess<qint64>> addQuestion(TestItemEntity question) override;

private:
    // Held by reference and not owned, so the data source has to outlive this repository.
    LocalDataSource& localDataSource_;
};

} // namespace zendor::question_bank
