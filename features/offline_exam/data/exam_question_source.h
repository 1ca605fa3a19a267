#pragma once

#include "features/question_bank/api/database/question_row.h"
#include "features/question_bank/api/domain/review_data.h"

#include <QCoro/QCoroTask>

#include <map>
#include <vector>

namespace zendor::question_bank {
class LocalDataSource;
} // namespace zendor::question_bank

namespace zendor::offline_exam {

// The offline exam's reads of the question bank: the stored rows an exam keeps as they are,
// and the titles of their packages. Every read fails with the database's error.
class ExamQuestionSource {
public:
    explicit ExamQuestionSource(question_bank::LocalDataSource& localData) : localData_(localData) {}

    QCoro::Task<std::vector<question_bank::TestItemData>> courseQuestions(qint64 courseId);
    QCoro::Task<std::vector<question_bank::TestItemData>> packageQuestions(qint64 packageId);
    // Package id → title of the rows' packages; none for a package that is not stored.
    QCoro::Task<std::map<qint64, question_bank::OptionalTitle>>
    packageTitles(std::vector<question_bank::TestItemData> rows);

private:
    question_bank::LocalDataSource& localData_;
};

} // namespace zendor::offline_exam
