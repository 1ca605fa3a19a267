/*
 * Passes the exam's question reads on to the question bank and finds the titles of the packages
 * that a set of rows belongs to. The two row reads hand back the bank's task as it is, without
 * awaiting it here.
 */
#include "features/offline_exam/data/exam_question_source.h"

#include "features/question_bank/api/database/local_data_source.h"

#include <set>

namespace zendor::offline_exam {

QCoro::Task<std::vector<question_bank::TestItemData>> ExamQuestionSource::courseQuestions(qint64 courseId)
{
    return localData_.getCourseQuestions(courseId);
}

QCoro::Task<std::vector<question_bank::TestItemData>> ExamQuestionSource::packageQuestions(qint64 packageId)
{
    return localData_.getPackageQuestions(packageId);
}

QCoro::Task<std::map<qint64, question_bank::OptionalTitle>>
ExamQuestionSource::packageTitles(std::vector<question_bank::TestItemData> rows)
{
    // A set, so a package shared by many rows is fetched once.
    std::set<qint64> ids;
    for (const question_bank::TestItemData& row : rows) {
        if (row.quizPackage)
            ids.insert(*row.quizPackage);
    }
    std::map<qint64, question_bank::OptionalTitle> titles;
    for (const qint64 id : ids) {
        const std::optional<question_bank::TestPackageEntity> package = co_await localData_.getPackageEntityById(id);
        // An id whose package is not stored still becomes a key, with an empty title.
        titles[id] = package ? package->title : question_bank::OptionalTitle();
    }
    co_return titles;
}

} // namespace zendor::offline_exam
