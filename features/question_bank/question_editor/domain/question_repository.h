#pragma once

#include "core/network/data_state.h"
#include "features/question_bank/api/domain/question_entity.h"
#include "features/question_bank/question_editor/domain/add_test_params.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace zendor::question_bank {

// The editor's questions in the local database. Every failure is thrown as DataFailed.
class QuestionRepository {
public:
    virtual ~QuestionRepository() = default;

    // The id of the package's last question in table order; none for an empty package.
    virtual QCoro::Task<DataSuccess<std::optional<qint64>>> getLastQuestionIdOfPackage(qint64 packageId) = 0;
    // The question with questionNumber and questionCount set; none when it does not exist.
    virtual QCoro::Task<DataSuccess<std::optional<TestItemEntity>>> getQuestion(qint64 id) = 0;
    // In the package of question `id`, the question at place min(number, count).
    virtual QCoro::Task<DataSuccess<std::optional<TestItemEntity>>> getQuestionByNumber(qint64 id, qint64 number) = 0;
    // Overwrites the stored question; gives it as stored.
    virtual QCoro::Task<DataSuccess<TestItemEntity>> replaceQuestion(TestItemEntity question) = 0;
    // Inserts the question as a new one of its package; gives the new id.
    virtual QCoro::Task<DataSuccess<qint64>> addQuestion(TestItemEntity question) = 0;
};

} // namespace zendor::question_bank
